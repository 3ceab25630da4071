#pragma once

#include <chrono>
#include <cstdint>

namespace ostrel::tools
{
/** Tells on standard error how far a long job has come; one that is done within a second says nothing. */
class Progress
{
public:
    explicit Progress(std::int64_t totalSteps) : total(totalSteps) {}
    ~Progress();

    void advance(std::int64_t steps);

private:
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::int64_t total, done = 0, percentShown = 0;
};
} // namespace ostrel::tools
