#include "images/DecodingThread.h"

namespace ostrel
{

DecodingThread::~DecodingThread()
{
    thread.request_stop();

    if (thread.joinable())
        thread.join();
}

void DecodingThread::add(std::function<void(const std::stop_token&)> job)
{
    {
        const std::scoped_lock lock(mutex);
        jobs.push_back(std::move(job));

        if (!thread.joinable())
            thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    wake.notify_one();
}

bool DecodingThread::isBusy() const
{
    const std::scoped_lock lock(mutex);
    return working || !jobs.empty();
}

void DecodingThread::run(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);

    // A wait that is stopped still says whether jobs wait, and those are dropped.
    while (wake.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested())
    {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        working = true;
        lock.unlock();

        job(stop);
        job = nullptr;

        lock.lock();
        working = false;
    }
}

} // namespace ostrel
