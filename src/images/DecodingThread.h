#pragma once

#include "images/DecodingRequester.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace ostrel
{

/** The thread on which an image store decodes its pictures from outside, one at a time, so that only the picture at
    work is held whole. It serves the newest request first, of a foremost requester before any other, so that what the
    screen shows now comes before what it showed; and it drops, without running it, a job that no requester holds any
    more, since each has gone or left the screen (DecodingRequester). The thread starts with the first job. Any thread
    but the audio thread.
*/
class DecodingThread
{
public:
    /** A job's number, by which it is asked for again; never 0. */
    using JobNumber = std::uint64_t;

    /** Decoding thread. Given the job's own number. A long job looks at the token between its steps, and leaves what
        remains once a stop is asked for, so that the store's end waits for no more than one step. */
    using Work = std::function<void(JobNumber, const std::stop_token&)>;

    /** Decoding thread. Called in place of the work of a job that is dropped, so that its owner may ask again. */
    using Dropped = std::function<void(JobNumber)>;

    DecodingThread() = default;

    /** Asks the thread to stop and joins it: the job at work is finished first, and those that wait are dropped
        without a call. */
    ~DecodingThread();

    DecodingThread(const DecodingThread&) = delete;
    DecodingThread& operator=(const DecodingThread&) = delete;

    /** Queues `work` as asked for by `requester`, the newest request; a null requester's request holds until the job
        runs. Returns the job's number. */
    JobNumber add(const std::shared_ptr<const DecodingRequester>& requester, Work work, Dropped dropped = {});

    /** `requester` asks for the job `number` again, which makes it the newest request, if that job still waits. False
        once it has begun, or been dropped: then what it was to do needs a job of its own. */
    bool ask(JobNumber number, const std::shared_ptr<const DecodingRequester>& requester);

    /** True while a job waits or runs. */
    bool isBusy() const;

private:
    struct Asking
    {
        DecodingRequester::Interest interest;
        std::uint64_t turn; ///< Of the request, newer ones higher.
    };

    struct Job
    {
        JobNumber number;
        Work work;
        Dropped dropped;
        std::vector<Asking> askings;
    };

    void run(const std::stop_token& stop);

    /** Under the lock: moves out the job to run next, if any holds, and the jobs that nobody holds into `drops`. */
    std::optional<Job> takeNext(std::vector<Job>& drops);

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::vector<Job> jobs;
    std::uint64_t turns = 0;
    JobNumber numbers = 0;
    bool working = false;
    std::jthread thread; ///< Last, so that it ends before the rest goes.
};

} // namespace ostrel
