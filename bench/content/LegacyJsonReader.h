#pragma once

#include <juce_core/juce_core.h>

namespace ostrel::test
{
/** The reader that the product had before: a scan against bounds of its own, then the framework's parser, which pools
    every key and sets each one by searching those before it. Kept here to be measured against. */
juce::Result parseJsonAsBefore(const juce::String& text, juce::var& value);
} // namespace ostrel::test
