#pragma once

#include "constants/NonParameterKeys.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <mutex>

namespace ostrel
{

/** The sixteen values of the state that no host automates, each held in the type of its key.
    Any thread but the audio thread.
*/
class NonParameterDataManager
{
public:
    /** Holds the defaults. */
    NonParameterDataManager();

    juce::var getValue(NonParameterKey key) const;

    /** Converts the value to the key's type by way of its text; a text without a number counts as 0. */
    void setValue(NonParameterKey key, const juce::var& value);

    /** A "NonParData" tree with one property for each key, in the order of the key texts. */
    juce::ValueTree toValueTree() const;

    /** Takes the properties that name a key. The other keys keep their values. */
    void loadFromValueTree(const juce::ValueTree& tree);

private:
    mutable std::mutex mutex;
    std::array<juce::var, NonParameterDataKeyTable.size()> values;
};

} // namespace ostrel
