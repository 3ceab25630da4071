#pragma once

#include "tools/apo/Stream.h"

#include <vector>

namespace ostrel::tools
{
/** Eight seconds of plucked strings, dry and panned hard: the kind of mix that sits inside the head on headphones, and
    moves out in front with the effect. */
std::vector<Frame> composeExample(int sampleRate);
} // namespace ostrel::tools
