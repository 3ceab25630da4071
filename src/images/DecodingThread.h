#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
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

    /** Runs `job` on the thread after those added before it. A long job looks at the token between its steps, and
        leaves what remains once a stop is asked for, so that the store's end waits for no more than one step. */
    void add(std::function<void(const std::stop_token&)> job);

    /** True while a job waits or runs. */
    bool isBusy() const;

private:
    void run(const std::stop_token& stop);

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::function<void(const std::stop_token&)>> jobs;
    bool working = false;
    std::jthread thread; ///< Last, so that it ends before the rest goes.
};

} // namespace ostrel
