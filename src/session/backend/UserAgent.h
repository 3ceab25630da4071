#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The product and its version, then in brackets: wrapper type, host, operating system, processor and language. */
juce::String buildUserAgent(const juce::String& wrapperType);

} // namespace ostrel
