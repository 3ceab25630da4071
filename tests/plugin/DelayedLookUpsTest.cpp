#include "tests/support/DelayedLookUps.h"
#include "session/ContentStatusHandler.h"
#include "session/OXAPIWrapper.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"
#include "tools/backend/BackendStandIn.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/** How long a host's message thread may stand still while it removes the plug-in, and how long it may then take to
    end, whatever the network does. Each look-up of a name takes five times as long. */
constexpr milliseconds target(1000);

/** A host in a process of its own whose look-ups of names under ".invalid" take five seconds and then fail. Each has a
    user folder of its own, in which a user is signed in.
*/
class Host
{
public:
    /** `howLong` is what ambirex-test-host is told after its name; `variables` are given as "NAME=value". */
    Host(const juce::String& name, const juce::StringArray& howLong, const juce::StringArray& variables,
         const TokensDescription& signIn)
        : process(prepare(getSandboxFolder().getChildFile(name), howLong, variables, signIn))
    {}

    /** Notes the moments at which the host says that the plug-in is gone and at which it has ended. True once ended. */
    bool look()
    {
        const auto now = Clock::now();

        if (!destroyed && process.getOutput().contains("destroyed in"))
            destroyed = now;

        if (!ended && !process.isRunning())
            ended = now;

        return ended.has_value();
    }

    /** Once it has ended. */
    void expectQuickEnd()
    {
        const auto output = process.getOutput();
        ASSERT_EQ(process.wait(), 0) << output;
        ASSERT_TRUE(destroyed.has_value()) << output;

        const milliseconds destruction(output.fromFirstOccurrenceOf("destroyed in ", false, false).getIntValue());
        EXPECT_LT(destruction, target) << output;
        EXPECT_LT(*ended - *destroyed, target) << output;
    }

private:
    static juce::StringArray prepare(const juce::File& folder, const juce::StringArray& howLong,
                                     juce::StringArray variables, const TokensDescription& signIn)
    {
        variables.addArray(makeOwnUser(folder));
        ContentStatusHandler::saveTokens(signIn);

        juce::StringArray command{
            getBuildFolder().getChildFile("tests/host/process/ambirex-test-host").getFullPathName()};
        command.addArray(howLong);
        return withDelayedLookUps(command, variables);
    }

    Process process;
    std::optional<Clock::time_point> destroyed, ended;
};

/** Watches all of them at once, so that each is seen to end when it does. */
void expectQuickEnds(std::vector<std::unique_ptr<Host>>& hosts)
{
    ASSERT_TRUE(waitUntil([&] { return std::ranges::count_if(hosts, [](auto& host) { return !host->look(); }) == 0; }));

    for (auto& host : hosts)
        host->expectQuickEnd();
}

const TokensDescription offlineSignIn{.loginSuccessful = true, .token = "t", .user_id = 7};

class HostedPluginWithDelayedLookUps : public testing::Test
{
protected:
    HostedPluginWithDelayedLookUps() { installTestContent(); }
};

// At once, the connectivity check looks the backend up; after its 2.5 s the sign-in is asked for through the backend's
// client; and a session of more than five seconds is reported to the analytics service as it ends.
TEST_F(HostedPluginWithDelayedLookUps, RemovesThePlugInAndEndsWithinASecondAtAnyMoment)
{
    const juce::StringArray names{"AMBIREX_BACKEND_HOST=backend.invalid", "AMBIREX_ANALYTICS_HOST=analytics.invalid",
                                  "AMBIREX_ANALYTICS_TOKEN=0123abcd"};
    std::vector<std::unique_ptr<Host>> hosts;

    for (const int moment : {0, 300, 3000, 6000})
        hosts.push_back(std::make_unique<Host>("after" + juce::String(moment),
                                               juce::StringArray{"for", juce::String(moment)}, names, offlineSignIn));

    expectQuickEnds(hosts);
}

// The start-up routine of a signed-in user fetches the pictures of the previews from a server whose name takes long.
TEST_F(HostedPluginWithDelayedLookUps, RemovesThePlugInWithinASecondWhileItFetchesAPicture)
{
    tools::BackendStandIn backend;
    backend.useInThisProcess(getSandboxFolder());
    const auto pictures = backend.getUrl("/files/");
    backend.intercept(
        tools::Step::spaces,
        [pictures](const auto&, tools::HttpReply reply)
        {
            reply.body = juce::String(reply.body).replace(pictures, "https://pictures.invalid/files/").toStdString();
            return reply;
        });

    OXAPIWrapper api("VST3");
    const auto signIn = api.userLogin(tools::BackendStandIn::username, tools::BackendStandIn::password);
    ASSERT_TRUE(signIn.loginSuccessful);

    const auto signal = getSandboxFolder().getChildFile("stop");
    std::vector<std::unique_ptr<Host>> hosts;
    hosts.push_back(std::make_unique<Host>("fetching", juce::StringArray{"until", signal.getFullPathName()},
                                           juce::StringArray{"AMBIREX_ANALYTICS_HOST=analytics.invalid"}, signIn));

    ASSERT_TRUE(waitUntil([&] { return !backend.getRequests(tools::Step::spaces).empty(); }));
    ASSERT_TRUE(signal.create());
    expectQuickEnds(hosts);
}

} // namespace
} // namespace ostrel::test
