#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace ostrel
{

/** Runs jobs that wait for the network, each on a thread of its own. Any thread may call. */
class Worker
{
public:
    enum class Jobs
    {
        oneAtATime,
        sideBySide
    };

    /** Starts no thread. */
    Worker(const char* nameOfThreads, Jobs howJobsRun) : threadName(nameOfThreads), jobs(howJobsRun) {}
    ~Worker() { close(); }

    /** False, and the job is dropped, when it would have to wait for another or the worker is closed. */
    bool start(std::function<void()> job);

    bool isRunning() const;

    /** Refuses further jobs and waits for the running ones. Not from one of them. */
    void close();

private:
    struct Run
    {
        bool hasEnded = false;
        std::jthread thread;
    };

    const char* const threadName;
    const Jobs jobs;

    mutable std::mutex lock;
    std::list<Run> runs;
    bool isClosed = false;
};

} // namespace ostrel
