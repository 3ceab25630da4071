#pragma once

#include "constants/ContentKinds.h"

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>

namespace ostrel
{
/** The user's favourites of one kind, installed or not, and their file. Any thread but the audio thread. */
class Favourites
{
public:
    explicit Favourites(eDCType kindOfItems) : kind(kindOfItems) {}

    /** A file that is missing, damaged or foreign means none. */
    void load();

    bool contains(juce::int64 id) const;

    /** Makes this one change here and in the file, so that what other instances have saved meanwhile stays. */
    void set(juce::int64 id, const juce::String& name, bool on);

private:
    using Names = std::map<juce::int64, juce::String>;

    Names read() const;
    void write(const Names& namesToWrite) const;

    const eDCType kind;
    mutable std::mutex mutex;
    Names names;
};
} // namespace ostrel
