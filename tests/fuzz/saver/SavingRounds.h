#pragma once

#include "content/download/DownloadResult.h"

#include <juce_core/juce_core.h>

// What the saver writes in each round, so that a test can tell the data of one round from those of the next.
namespace ostrel::test
{
/** The ID of the headphones that each round installs, in the version of the round. */
inline constexpr int savedHeadphonesId = 2;

/** The "Volume" of the state and the preset of a round, in dB: a whole number from -19 to 0. */
float getSavedVolume(int round);

/** The update version that a round stores in the settings. */
juce::String getSavedUpdateVersion(int round);

/** The preset file that each round overwrites. */
juce::File getSavedPresetFile();

/** Installs the headphones' package of the round, as a download would. */
DownloadResult installSavedHeadphones(int round);
} // namespace ostrel::test
