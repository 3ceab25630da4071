#pragma once

#include <juce_core/juce_core.h>

// The process's list of what went wrong with files, in memory only. Any thread but the audio thread.
namespace ostrel
{
/** Keeps the newest thousand messages. */
void appendLogMessage(const juce::String& message);

/** Oldest first. */
juce::StringArray getLogMessages();

void clearLogMessages();
} // namespace ostrel
