#pragma once

#include "tools/apo/Stream.h"

// Raw audio in a pipeline: two channels of little-endian 32-bit floats, interleaved.
namespace ostrel::tools
{
/** Never waits for input. A part of a frame at the very end is dropped. */
Source makeStandardInputSource();

void writeToStandardOutput(std::span<const Frame> frames);
} // namespace ostrel::tools
