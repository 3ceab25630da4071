#pragma once

#include "tools/apo/BlockClient.h"

namespace ostrel::tools
{
/** Waits until the block says that a program is processing, and gives its rate. Throws when patience runs out. */
int awaitSampleRate(const BlockClient& block, std::chrono::milliseconds patience);

/** Plays a stream through the program: the sink gets exactly one frame for each of the source, in order. What a
    restart of the program loses is sent again. Throws if the program has another rate, or leaves frames unanswered for
    longer than `patience`. */
void relay(BlockClient& block, int sampleRate, std::chrono::milliseconds patience, const Source& source,
           const Sink& sink);
} // namespace ostrel::tools
