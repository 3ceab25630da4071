#pragma once

#include "constants/ContentKinds.h"

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <optional>

namespace ostrel
{
class UserTreeLock;

/** The user's favourites of one kind, installed or not, and their file. Any thread but the audio thread. */
class Favourites
{
public:
    explicit Favourites(eDCType kindOfItems) : kind(kindOfItems) {}

    /** A file that is missing, damaged or foreign means none; one that is there and does not read is kept aside. */
    void load(const UserTreeLock& heldWhileTheFileIsRead);

    bool contains(juce::int64 id) const;

    /** Makes this one change here and in the file, so that what other instances have saved meanwhile stays. A file
        that does not read is kept aside before the new one is written, and left alone if it cannot be. */
    void set(juce::int64 id, const juce::String& name, bool on);

private:
    using Names = std::map<juce::int64, juce::String>;

    /** Nothing for a file that is missing, damaged or foreign. */
    static std::optional<Names> read(const juce::File& file);
    static void write(const juce::File& file, const Names& namesToWrite);

    const eDCType kind;
    mutable std::mutex mutex;
    Names names;
};
} // namespace ostrel
