#pragma once

#include "dsp/room/RoomSource.h"

#include <atomic>

namespace ostrel::test
{

/** A library in memory that tells its rooms apart by their space id alone. Any thread. */
class MemoryRoomSource : public RoomSource
{
public:
    void setRoom(std::int64_t spaceId, const RenderInputs& inputs, const RoomParameters& parameters)
    {
        const std::scoped_lock lock(mutex);
        rooms[spaceId] = {inputs, parameters};
    }

    /** While stalled, it keeps the loader thread waiting as a slow disk would. */
    void setStalled(bool shouldStall)
    {
        stalled = shouldStall;
        stalled.notify_all();
    }

    int getReadCount() const { return readCount; }

    RenderInputs getRenderInputs(const RoomSelection& selection, double sampleRate) override
    {
        ++readCount;
        stalled.wait(true);

        const std::scoped_lock lock(mutex);
        return sampleRate == 44100.0 || sampleRate == 48000.0 ? rooms.at(selection.spaceId).first : RenderInputs{};
    }

    std::optional<RoomParameters> getRoomParameters(const RoomSelection& selection) override
    {
        const std::scoped_lock lock(mutex);
        return rooms.contains(selection.spaceId) ? std::optional(rooms.at(selection.spaceId).second) : std::nullopt;
    }

    RoomResponseCache& getResponseCache() override { return cache; }

private:
    std::mutex mutex;
    std::map<std::int64_t, std::pair<RenderInputs, RoomParameters>> rooms;
    RoomResponseCache cache;
    std::atomic<bool> stalled{false};
    std::atomic<int> readCount{0};
};

} // namespace ostrel::test
