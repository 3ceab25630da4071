#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The visible ".xml" files in a folder and two levels below it: in each folder first its files, then its sub-folders,
    both by name without regard to case. Links are followed, except into a folder that they lie in. Any thread.
*/
juce::Array<juce::File> findPresetFiles(const juce::File& presetsFolder);

} // namespace ostrel
