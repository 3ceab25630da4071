#pragma once

#include "tools/apo/BlockClient.h"

namespace ostrel::tools
{
/** Waits until the block says that a program is processing, and gives its rate. Throws after half a minute. */
int awaitSampleRate(const BlockClient& block);

/** Plays a stream through the program: the sink gets exactly one frame for each of the source, in order. What a
    restart of the program loses is sent again. Throws if the program has another rate, or leaves frames unanswered for
    half a minute. */
void relay(BlockClient& block, int sampleRate, const Source& source, const Sink& sink);
} // namespace ostrel::tools
