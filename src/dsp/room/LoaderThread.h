#pragma once

#include "dsp/Handover.h"
#include "dsp/room/RoomSource.h"
#include "dsp/room/SpatialAudioRenderDataLoader.h"

#include <optional>

namespace ostrel
{

/** Turns the newest request of the room stage into a slot for the audio thread.

    The two threads agree on which room is meant by a number. The same request with the same content always has the same
    RoomId, so the audio thread can tell, by comparing two integers, a new room from the return of the one that it
   plays, and a late delivery from the one that it waits for.
*/
class SpatialAudioRenderDataLoader::LoaderThread : private juce::Thread
{
public:
    using RoomId = std::uint32_t;
    static constexpr RoomId noRoom = 0;

    struct Delivery
    {
        RoomId id;
        SpatialAudioRenderDataLoader slot;
    };

    /** The room that should play and the ambience that it should play at, which travel together so that no room takes
        the ambience of another. */
    struct Wanted
    {
        RoomId room = noRoom;
        float ambience = 1.0f;
    };

    /** Slots go to `destination`, shaped for the wanted ambience as it is when they load. The thread starts with the
        first request. */
    explicit LoaderThread(Handover<Delivery>& destination);

    /** Stops a load that is running and waits for it. */
    ~LoaderThread() override;

    // Any thread but the audio thread. None of these waits for a load.

    void setSource(std::shared_ptr<RoomSource> newSource);
    RoomRequest getRequest() const;

    /** Edits the request and has it served, at this ambience if one is given. A load that is running is abandoned only
        if the edit changed something. */
    void startLoading(const std::function<void(RoomRequest&)>& edit, std::optional<float> ambience = std::nullopt);

    /** The ambience of the room that should play, and of the rooms that load for it. */
    void setAmbience(float ambience);

    // Any thread.

    Wanted getWanted() const noexcept { return wanted; }
    RoomId getWantedRoom() const noexcept { return getWanted().room; }

    /** False once the wanted room has been delivered. */
    bool isBusy() const noexcept { return busy; }

    /** Whether the last delivery is an unloaded slot. */
    bool hasFailed() const noexcept { return failed; }

private:
    /** What the source had for a request. */
    struct Content
    {
        RenderInputs::Fingerprint blocks;
        std::optional<RoomParameters> parameters;

        bool operator==(const Content&) const = default;
    };

    struct KnownRoom
    {
        RoomId id;
        std::optional<Content> content;
    };

    struct Job
    {
        RoomRequest request;
        std::shared_ptr<RoomSource> source;
        std::uint64_t requestNumber;
    };

    void run() override;
    std::optional<Job> takeJob();
    void serve(const Job& job);
    bool needsDelivery(const Job& job, const Content& content);
    void deliver(const Job& job, SpatialAudioRenderDataLoader slot);
    bool isAbandoned(const Job& job) const;

    Handover<Delivery>& deliveries;

    /** Guards all that follows. The atomics are written under it and read without. */
    mutable std::mutex mutex;
    std::shared_ptr<RoomSource> source;
    RoomRequest request;
    bool jobWaiting = false;
    std::map<RoomRequest, KnownRoom> knownRooms;
    RoomId lastIssuedId = noRoom;
    RoomId deliveredRoom = noRoom;
    std::atomic<std::uint64_t> requestNumber{0};
    std::atomic<Wanted> wanted{Wanted{}};
    static_assert(std::atomic<Wanted>::is_always_lock_free, "The audio thread reads it");
    std::atomic<bool> busy{false}, failed{false};
};

} // namespace ostrel
