/*
 * Unloads the plugin module a hundred times while a request to the backend may still be under way,
 * and checks that the thread count returns to its level after the first unload.
 */
#include "tests/host/PluginHost.h"
#include "tests/session/ScriptedBackend.h"
#include "tests/support/ResourceUse.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

TEST(SlowReloadWithBackend, AHundredUnloadsInTheMiddleOfARequestLeaveNoThreadsBehind)
{
    constexpr std::array deliveries{Delivery::stall, Delivery::whole, Delivery::stallInBody, Delivery::drop};

    ScriptedBackend backend;
    std::ptrdiff_t threadsAfterFirstUnload = 0;

    for (std::size_t round = 0; round < 100; ++round)
    {
        // Rounds cycle through the four deliveries: round 5 takes index 5 % 4 = 1,
        // Delivery::whole.
        backend.answer("/status", HttpReply::json("{}").delivered(deliveries[round % deliveries.size()]));
        backend.server.clearRequests();

        {
            // The host unloads the module when it ends.
            PluginHost host(ModuleLife::unloadedWithTheLastInstance);
            const auto instance = host.createInstance();
            ASSERT_TRUE(waitUntil([&] { return backend.wasAsked("/status"); }));
        }

        ASSERT_TRUE(waitUntil([&] { return backend.server.getOpenConnectionCount() == 0; }));

        // The baseline follows one whole load and unload, so threads that the process keeps after
        // its first round do not count as leaked.
        if (round == 0)
            threadsAfterFirstUnload = countThreads();
    }

    EXPECT_TRUE(waitUntil([&] { return countThreads() <= threadsAfterFirstUnload; })) << countThreads();
}

} // namespace
} // namespace ostrel::test
