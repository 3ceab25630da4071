#include "session/Worker.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace ostrel
{

bool Worker::start(std::function<void()> job)
{
    const std::scoped_lock guard(lock);
    runs.remove_if(std::mem_fn(&Run::hasEnded));

    if (isClosed || (jobs == Jobs::oneAtATime && !runs.empty()))
        return false;

    auto& run = runs.emplace_back();
    run.thread = std::jthread(
        [this, &run, work = std::move(job)]
        {
            juce::Thread::setCurrentThreadName(threadName);
            work();

            const std::scoped_lock ending(lock);
            run.hasEnded = true;
        });

    return true;
}

bool Worker::isRunning() const
{
    const std::scoped_lock guard(lock);
    return !std::ranges::all_of(runs, &Run::hasEnded);
}

void Worker::close()
{
    // Joined when this list goes, after the lock that the jobs need to end has been released.
    std::list<Run> last;

    const std::scoped_lock guard(lock);
    isClosed = true;
    last.swap(runs);
}

} // namespace ostrel
