#pragma once

#include "tools/apo/Stream.h"

// Raw audio in a pipeline: two channels of little-endian 32-bit floats, interleaved.
namespace ostrel::tools
{
/** Never waits for input. A part of a frame at the very end is dropped. */
Source makeStandardInputSource();

void writeToStandardOutput(std::span<const Frame> frames);

/** For a pipe that is read in real time. When the reader falls behind, because it started late or its clock is slower,
    frames are left out until it has caught up: one skip, in place of a delay that stays and grows. */
Sink makeLiveOutputSink(int sampleRate);
} // namespace ostrel::tools
