#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ostrel
{

/** The thread on which an image store decodes its pictures from outside: in the order asked, and one at a time, so that
    only the picture at work is held whole. The thread starts with the first job. Any thread but the audio thread.
*/
class DecodingThread
{
public:
    DecodingThread() = default;

    /** Asks the thread to stop and joins it: the job at work is finished first, and those that wait are dropped. */
    ~DecodingThread();

    DecodingThread(const DecodingThread&) = delete;
    DecodingThread& operator=(const DecodingThread&) = delete;

    /** Runs `job` on the thread after those added before it. */
    void add(std::function<void()> job);

    /** True while a job waits or runs. */
    bool isBusy() const;

private:
    void run(const std::stop_token& stop);

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::function<void()>> jobs;
    bool working = false;
    std::jthread thread; ///< Last, so that it ends before the rest goes.
};

} // namespace ostrel
