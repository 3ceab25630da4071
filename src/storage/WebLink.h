#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** An http or https address with every character percent-encoded that a shell or a browser could take for something
    else. Empty for any other text. */
juce::String makeSafeWebLink(const juce::String& link);

/** Message thread. Opens a link from outside in the user's browser; does nothing unless it is a web address.
    Use this, never juce::URL::launchInDefaultBrowser, which on Linux hands the text to a shell as it is. */
void openWebLink(const juce::String& link);

} // namespace ostrel
