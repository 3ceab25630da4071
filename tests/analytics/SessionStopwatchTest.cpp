/*
 * Drives the stopwatch with a clock set by hand and checks its two totals: the whole session, and
 * the part of it in which the condition held.
 */
#include "analytics/SessionStopwatch.h"

#include <gtest/gtest.h>

namespace ostrel
{
TEST(SessionStopwatch, CountsTheConditionOnlyBetweenStartAndStop)
{
    static std::int64_t now = 0;
    now = (std::int64_t{1} << 40) - 4000; // The low 32 bits wrap round during the test.
    SessionStopwatch stopwatch([]() noexcept { return now; });

    stopwatch.setRunning(true);
    now += 2000;
    stopwatch.start();
    now += 3000;
    stopwatch.setRunning(true);
    stopwatch.setRunning(false);
    now += 6000;
    stopwatch.start();
    stopwatch.setRunning(true);
    now += 1000;
    stopwatch.stop();
    // The session counts 3 + 6 + 1 seconds, as the second start() resets nothing; the condition
    // held for 3 + 1.
    EXPECT_DOUBLE_EQ(stopwatch.getSeconds(), 10.0);

    now += 500;
    EXPECT_DOUBLE_EQ(stopwatch.getTotalRunningSeconds(), 4.0);
}
} // namespace ostrel
