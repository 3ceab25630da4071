#pragma once

#include <juce_core/juce_core.h>

namespace ostrel::test
{
/** A command run under `env` with the variables given as "NAME=value", and with a getaddrinfo that takes five seconds
    for every name under ".invalid" and then fails. Numeric look-ups and other names are left to the C library.
*/
juce::StringArray withDelayedLookUps(const juce::StringArray& command, const juce::StringArray& variables = {});
} // namespace ostrel::test
