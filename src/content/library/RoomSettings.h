#pragma once

#include "content/records/RoomEQBundleDescription.h"
#include "content/records/RoominessBundleDescription.h"

#include <functional>
#include <mutex>

namespace ostrel
{
/** The room EQ and the ambience of every space. A space gets its entry, with the defaults, when it is first read or
    changed. Any thread but the audio thread. */
class RoomSettings
{
public:
    RoomEQState getEQ(juce::int64 spaceId);
    void changeEQ(juce::int64 spaceId, const std::function<void(RoomEQState&)>& change);

    /** Ignores a band that does not exist. */
    void changeBand(juce::int64 spaceId, int band, const std::function<void(EQBandParams&)>& change);
    void resetEQ(juce::int64 spaceId);

    float getRoominess(juce::int64 spaceId);
    void setRoominess(juce::int64 spaceId, float value);

    /** The stored forms. A setter replaces all entries; text that is no JSON leaves none. */
    juce::var getEQBundle() const;
    void setEQBundle(const juce::String& jsonText);
    juce::var getRoominessBundle() const;
    void setRoominessBundle(const juce::String& jsonText);

private:
    RoomEQState& findOrCreateEQ(juce::int64 spaceId);

    mutable std::mutex mutex;
    RoomEQBundleDescription eqs;
    RoominessBundleDescription roominess;
};
} // namespace ostrel
