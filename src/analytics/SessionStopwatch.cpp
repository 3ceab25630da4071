/*
 * Keeps the two flags and the running total in one atomic word, which update replaces by compare
 * and exchange, so no caller ever waits for a lock. The session's start time is a separate atomic,
 * written by the constructor and by the call of start that finds the session not begun. A later
 * start after stop renews that time but keeps the total.
 */
#include "analytics/SessionStopwatch.h"

namespace ostrel
{
namespace
{
constexpr double secondsPerMillisecond = 0.001;
}

SessionStopwatch::SessionStopwatch(Clock clockToUse) noexcept : clock(clockToUse), startTime(clock()) {}

void SessionStopwatch::start() noexcept
{
    if (update([](State& next) { next.started = true; }).started == 0)
        startTime = clock();
}

void SessionStopwatch::setRunning(bool holds) noexcept
{
    update([holds](State& next) { next.running = holds; });
}

void SessionStopwatch::stop() noexcept
{
    update([](State& next) { next.started = false; });
}

double SessionStopwatch::getSeconds() const noexcept
{
    return static_cast<double>(clock() - startTime) * secondsPerMillisecond;
}

double SessionStopwatch::getTotalRunningSeconds() const noexcept
{
    const auto current = state.load();
    // Adding the clock completes an open span. The cast takes the sum modulo 2^32, which undoes
    // the wrap of a total that went below zero.
    return static_cast<std::uint32_t>(current.total + (current.isCounting() ? clock() : 0)) * secondsPerMillisecond;
}

std::int64_t SessionStopwatch::readSteadyClock() noexcept
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/** Applies a change of the flags, opens or closes a span as it calls for, and returns the state before it. */
template <typename Change>
SessionStopwatch::State SessionStopwatch::update(Change change) noexcept
{
    // A failed exchange loads the present state into before, and the change is applied afresh. It
    // can thus run several times and must do nothing but set flags.
    for (auto before = state.load();;)
    {
        auto next = before;
        change(next);
        // Opening at 1000 subtracts 1000 and closing at 4000 adds 4000, which leaves 3000 ms.
        // Setting a flag to the value it has changes no span.
        if (next.isCounting() != before.isCounting())
            next.total += static_cast<std::uint32_t>(next.isCounting() ? -clock() : clock());

        if (state.compare_exchange_weak(before, next))
            return before;
    }
}
} // namespace ostrel
