#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** What is kept of a sign-in. The default record means signed out. */
struct TokensDescription
{
    bool loginSuccessful = false;
    juce::String token; ///< The bearer token.
    juce::String logout_token;
    juce::String username;
    int user_id = 0;
    juce::String hrttfTrainingLink; ///< This link and the next four replace the built-in ones unless empty.
    juce::String account_link;
    juce::String privacy_link;
    juce::String online_guide_link;
    juce::String online_support_form;
    juce::String timeStamp; ///< When the record was last stored, as ISO 8601 text.

    static TokensDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

} // namespace ostrel
