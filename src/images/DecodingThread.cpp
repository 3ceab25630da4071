/*
 * Keeps waiting jobs in one list under `mutex` and works through them on a single thread. Callers
 * fill the list with add() and renew entries with ask(); run() sleeps on `wake`, has takeNext()
 * sort the list under the lock, then calls the jobs' functions with the lock released, so that
 * these may call add() or ask() in turn. The order is settled when a job is taken, not when it is
 * added.
 */
#include "images/DecodingThread.h"

#include <algorithm>

namespace ostrel
{

DecodingThread::~DecodingThread()
{
    // The stop request also ends the wait in run(). With no job ever added there is no thread, and
    // joining would throw.
    thread.request_stop();

    if (thread.joinable())
        thread.join();
}

DecodingThread::JobNumber DecodingThread::add(const std::shared_ptr<const DecodingRequester>& requester, Work work,
                                              Dropped dropped)
{
    JobNumber number = 0;
    {
        const std::scoped_lock lock(mutex);
        number = ++numbers;
        // `turns` is counted across all jobs: after jobs 1 and 2 take turns 1 and 2, asking for
        // job 1 again gives it turn 3, ahead of job 2.
        jobs.push_back(
            {number, std::move(work), std::move(dropped), {{DecodingRequester::Interest(requester), ++turns}}});

        if (!thread.joinable())
            thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    wake.notify_one();
    return number;
}

bool DecodingThread::ask(JobNumber number, const std::shared_ptr<const DecodingRequester>& requester)
{
    const std::scoped_lock lock(mutex);
    const auto job = std::ranges::find(jobs, number, &Job::number);

    if (job == jobs.end())
        return false;

    // One asking for each requester, its newest; those that went leave no asking behind.
    auto& askings = job->askings;
    std::erase_if(askings,
                  [&](const Asking& asking) { return asking.interest.isFrom(requester) || !asking.interest.holds(); });
    askings.push_back({DecodingRequester::Interest(requester), ++turns});
    return true;
}

bool DecodingThread::isBusy() const
{
    const std::scoped_lock lock(mutex);
    return working || !jobs.empty();
}

std::optional<DecodingThread::Job> DecodingThread::takeNext(std::vector<Job>& drops)
{
    // Whose foremost and newest asking that holds comes first; a job with none is dropped.
    using Precedence = std::pair<bool, std::uint64_t>;
    // Pairs compare their first member first, so {true, 3} beats {false, 9}.
    std::optional<std::pair<Precedence, JobNumber>> next;

    for (const auto& job : jobs)
        for (const auto& asking : job.askings)
            if (asking.interest.holds())
                if (const Precedence precedence{asking.interest.isForemost(), asking.turn};
                    !next || next->first < precedence)
                    next = std::pair(precedence, job.number);

    std::optional<Job> taken;
    std::vector<Job> kept;

    for (auto& job : jobs)
        if (next && job.number == next->second)
            taken = std::move(job);
        else if (std::ranges::none_of(job.askings, [](const Asking& asking) { return asking.interest.holds(); }))
            drops.push_back(std::move(job));
        else
            kept.push_back(std::move(job));

    jobs = std::move(kept);
    return taken;
}

void DecodingThread::run(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);

    // A wait that is stopped still says whether jobs wait, and those are dropped.
    while (wake.wait(lock, stop, [this] { return !jobs.empty(); }) && !stop.stop_requested())
    {
        std::vector<Job> drops;
        auto job = takeNext(drops);
        // Set before the lock is released: the job has left `jobs`, and isBusy() would otherwise
        // report false while it runs.
        working = job.has_value() || !drops.empty();
        lock.unlock();

        for (auto& dropped : drops)
            if (dropped.dropped)
                dropped.dropped(dropped.number);
        drops.clear();

        if (job)
            job->work(job->number, stop);
        // Destroys what the job captured while the mutex is free, since a destructor that came
        // back to this object would deadlock.
        job.reset();

        lock.lock();
        working = false;
    }
}

} // namespace ostrel
