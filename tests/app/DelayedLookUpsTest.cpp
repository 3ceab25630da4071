#include "tests/support/DelayedLookUps.h"
#include "session/ContentStatusHandler.h"
#include "tests/app/ProgramFixture.h"

namespace ostrel::test
{
namespace
{

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/** How long the program may take to end, whatever the network does. Each look-up of a name takes five times as long. */
constexpr milliseconds target(1000);

using ProgramWithDelayedLookUps = ProgramFixture;

// The connectivity check looks the backend up at once; after its 2.5 s the sign-in is asked for through the backend's
// client; and a session of more than five seconds is reported to the analytics service as the program ends. Each
// program has a user of its own, signed in, and a look-up of any of their names takes five seconds and then fails.
TEST_F(ProgramWithDelayedLookUps, EndsWithinASecondAtAnyMoment)
{
    struct Run
    {
        milliseconds moment;
        juce::File log;
        std::unique_ptr<Process> program;
    };

    std::vector<Run> runs;

    for (const milliseconds moment : {milliseconds(0), milliseconds(3000), milliseconds(6000)})
    {
        const auto folder = getSandboxFolder().getChildFile("after" + juce::String(moment.count()));
        auto variables = makeOwnUser(folder);
        variables.addArray({"AMBIREX_BACKEND_HOST=backend.invalid", "AMBIREX_ANALYTICS_HOST=analytics.invalid",
                            "AMBIREX_ANALYTICS_TOKEN=0123abcd"});
        ContentStatusHandler::saveTokens({.loginSuccessful = true, .token = "t", .user_id = 7});

        runs.push_back({moment, folder.getChildFile("log/AmbirexAPO.log"),
                        std::make_unique<Process>(withDelayedLookUps({program}, variables))});
    }

    for (const auto& run : runs)
    {
        ASSERT_TRUE(waitUntil([&] { return run.log.loadFileAsString().contains("SUCCESS"); }))
            << run.program->getOutput();
    }

    const auto start = Clock::now();

    for (const auto& [moment, log, running] : runs)
    {
        ASSERT_TRUE(waitUntil([&] { return Clock::now() > start + moment; }));
        running->signal(SIGTERM);
        EXPECT_EQ(running->wait(target), 0) << "after " << moment.count() << " ms: " << running->getOutput();
    }
}

} // namespace
} // namespace ostrel::test
