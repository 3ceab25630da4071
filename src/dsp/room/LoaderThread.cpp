/*
 * Callers edit one shared request under the mutex; the background thread takes its newest state as
 * a job, loads it without holding the lock and publishes the result. Requests are not queued, so
 * several edits made before the thread looks become one job. A job carries the request number it
 * was taken at, and once that number has moved on, its result is dropped.
 */
#include "dsp/room/LoaderThread.h"

namespace ostrel
{

using LoaderThread = SpatialAudioRenderDataLoader::LoaderThread;

namespace
{

constexpr int forever = -1;

} // namespace

LoaderThread::LoaderThread(Handover<Delivery>& destination)
    : Thread("SpatialAudioRenderDataLoader::LoaderThread"), deliveries(destination)
{}

LoaderThread::~LoaderThread()
{
    // Waits without a time limit, so the thread is never killed while it still uses these members.
    // The exit flag also makes `isAbandoned` true, which is how a running load learns that it
    // should stop.
    stopThread(forever);
}

void LoaderThread::setSource(std::shared_ptr<RoomSource> newSource)
{
    const std::scoped_lock lock(mutex);
    source = std::move(newSource);
}

RoomRequest LoaderThread::getRequest() const
{
    const std::scoped_lock lock(mutex);
    return request;
}

void LoaderThread::startLoading(const std::function<void(RoomRequest&)>& edit, std::optional<float> ambience)
{
    const std::scoped_lock lock(mutex);
    const auto previous = request;
    edit(request);

    if (request != previous)
        ++requestNumber;

    // The id is issued here and not after the load, so `wanted` names the new room at once and a
    // delivery of the old one can be told apart from it.
    if (!knownRooms.contains(request))
        knownRooms[request].id = ++lastIssuedId;

    busy = true;
    wanted = {knownRooms[request].id, ambience.value_or(wanted.load().ambience)};
    jobWaiting = true;

    if (!isThreadRunning())
        startThread(Priority::highest);

    notify();
}

void LoaderThread::setAmbience(float ambience)
{
    const std::scoped_lock lock(mutex);
    wanted = {wanted.load().room, ambience};
}

void LoaderThread::run()
{
    while (!threadShouldExit())
    {
        if (const auto job = takeJob())
            serve(*job);
        else
            wait(forever);
    }
}

std::optional<LoaderThread::Job> LoaderThread::takeJob()
{
    const std::scoped_lock lock(mutex);
    // `busy` falls only when the thread comes back and finds nothing waiting. A request that
    // arrives during a load therefore keeps it true from one job to the next.
    busy = std::exchange(jobWaiting, false);
    return busy ? std::optional(Job{request, source, requestNumber}) : std::nullopt;
}

void LoaderThread::serve(const Job& job)
{
    const auto& selection = job.request.selection;
    const auto parameters = job.source != nullptr ? job.source->getRoomParameters(selection) : std::nullopt;
    const auto inputs = parameters ? job.source->getRenderInputs(selection, job.request.sampleRate) : RenderInputs{};

    if (!needsDelivery(job, {inputs.getFingerprint(), parameters}))
        return;

    SpatialAudioRenderDataLoader slot(job.request);

    if (parameters)
        slot.load(inputs, *parameters, job.source->getResponseCache(), getWanted().ambience,
                  [&] { return isAbandoned(job); });

    deliver(job, std::move(slot));
}

bool LoaderThread::needsDelivery(const Job& job, const Content& content)
{
    const std::scoped_lock lock(mutex);

    if (isAbandoned(job))
        return false;

    auto& room = knownRooms[job.request];

    // On a first load there is no stored content, so the comparison is with `content` itself and
    // the id from `startLoading` stays. If room 3 was the last id issued and its blocks then
    // change, the same request becomes room 4.
    if (room.content.value_or(content) != content)
        room.id = ++lastIssuedId;

    room.content = content;
    wanted = {room.id, wanted.load().ambience};

    // The audio thread lets go of a delivery only for a later one, so the last is either playing or waiting.
    return room.id != deliveredRoom;
}

void LoaderThread::deliver(const Job& job, SpatialAudioRenderDataLoader slot)
{
    // `startLoading` raises the number under this same lock, so no newer request can slip in
    // between the check and the publishing.
    const std::scoped_lock lock(mutex);

    if (isAbandoned(job))
        return;

    deliveredRoom = getWantedRoom();
    failed = !slot.isLoaded();
    deliveries.publish({deliveredRoom, std::move(slot)});
}

bool LoaderThread::isAbandoned(const Job& job) const
{
    // Also polled during a load without the mutex, which is why `requestNumber` is atomic.
    return threadShouldExit() || job.requestNumber != requestNumber;
}

} // namespace ostrel
