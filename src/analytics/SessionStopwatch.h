#pragma once

#include <atomic>
#include <chrono>

namespace ostrel
{
/** Measures a session, and for how much of it a condition held: the processor's being bypassed.

    Any thread, the audio thread too.
*/
class SessionStopwatch
{
public:
    /** Milliseconds since any fixed moment. */
    using Clock = std::int64_t (*)() noexcept;

    explicit SessionStopwatch(Clock clockToUse = readSteadyClock) noexcept;

    /** Begins the session, unless it has begun. Until then it counts from construction. */
    void start() noexcept;

    /** Says whether the condition holds from now on. */
    void setRunning(bool holds) noexcept;

    /** Stops counting the condition. */
    void stop() noexcept;

    /** The length of the session so far. */
    double getSeconds() const noexcept;

    /** For how long the condition has held between start and stop. */
    double getTotalRunningSeconds() const noexcept;

private:
    /** One word, so that it changes without a lock. */
    struct alignas(8) State
    {
        /** Milliseconds, less the clock's reading while a span is open. Wraps round after 49 days in all. */
        std::uint32_t total;
        std::uint16_t started;
        std::uint16_t running;

        bool isCounting() const noexcept { return started != 0 && running != 0; }
    };

    static std::int64_t readSteadyClock() noexcept;

    template <typename Change>
    State update(Change change) noexcept;

    const Clock clock;
    std::atomic<std::int64_t> startTime;
    std::atomic<State> state{};
};
} // namespace ostrel
