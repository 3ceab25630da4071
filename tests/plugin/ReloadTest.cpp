#include "tests/host/AudioThread.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/session/ScriptedBackend.h"
#include "tests/support/ResourceUse.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

#include <malloc.h>

namespace ostrel::test
{
namespace
{

TEST(SlowReload, AHundredLoadsAndUnloadsLeaveNoThreadsOrMemoryBehind)
{
    for (const bool withBackend : {false, true})
    {
        SCOPED_TRACE(withBackend ? "with a backend" : "with none");
        installTestContent();
        std::optional<ScriptedBackend> backend;
        if (withBackend)
        {
            backend.emplace();
            backend->answer("/status", "{}");
        }

        std::ptrdiff_t threadsBefore = 0;
        [[maybe_unused]] std::size_t residentBefore = 0, heapBefore = 0;

        for (int round = 0; round < 100; ++round)
        {
            {
                // The host unloads the module when it ends, unless it has been pinned for a backend.
                PluginHost host(ModuleLife::unloadedWithTheLastInstance);
                const auto plugin = host.createInstance();
                prepare(*plugin, 48000.0);
                ASSERT_EQ(countBadSamples(play(*plugin, makeNoise(2, 4800))), 0);
                if (backend)
                {
                    ASSERT_TRUE(waitUntil([&] { return backend->wasAsked("/status"); }));
                }
            }

            if (backend)
            {
                ASSERT_TRUE(waitUntil([&] { return backend->server.getOpenConnectionCount() == 0; }));
                backend->server.clearRequests();
            }

            // The first rounds leave what the process keeps for good: the framework, the allocator's pools.
            if (round == 9)
            {
                threadsBefore = countThreads();
                residentBefore = getResidentBytes();
                heapBefore = mallinfo2().uordblks;
            }
        }

        EXPECT_TRUE(waitUntil([&] { return countThreads() <= threadsBefore; })) << countThreads();

        // A leaked buffer of an instance, a convolver or a room, would be tens of kilobytes a round. A sanitizer's
        // allocator holds freed memory back for a while, and answers mallinfo2() with nothing.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        EXPECT_LT(getResidentBytes(), residentBefore + 4 * 1024 * 1024) << residentBefore;
        EXPECT_LT(mallinfo2().uordblks, heapBefore + 256 * 1024) << heapBefore;
#endif
    }
}

} // namespace
} // namespace ostrel::test
