#include "platform/ChildProcess.h"
#include "storage/Locations.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/VirtualDisplay.h"

#include <gmock/gmock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <fstream>

#include <unistd.h>

namespace ostrel::test
{
namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/** Whether a window manager has said that it runs on the display that DISPLAY names. */
bool hasWindowManager()
{
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;

    Atom type{};
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0,
                       1, False, XA_WINDOW, &type, &format, &count, &remaining, &data);
    XFree(data);
    XCloseDisplay(display);
    return count == 1;
}

/** How long the host took, by the test's clock, from being asked to close the editor to the plug-in's destruction
    and to its own end; and how long the destruction took by the host's own clock. */
struct Removal
{
    milliseconds whole{}, destruction{}, ending{};
};

// The editor opens on the spaces, whose first tile is the default space's: a drawing from its folder, drawn by the
// worker program that ships in the plug-in's bundle. A window manager places the host's window.
class SlowHostedDrawings : public testing::Test
{
protected:
    SlowHostedDrawings()
    {
        installTestContent();
        if (!waitUntil(hasWindowManager))
            throw std::runtime_error("Openbox did not start: " + windowManager.getOutput().toStdString());
    }

    /** Makes the default space's tile a drawing of `text`. */
    static void useTile(const std::string& text)
    {
        useDrawingAsTile(getFactoryRootFolder().getChildFile("Spaces/" + juce::String(ids::studio) + "_Space"), text);
    }

    /** A host of the plug-in with its editor, in a process of its own with a user of its own, which removes the
        plug-in once the file `name`.stop exists. */
    static std::unique_ptr<Process> startHost(const juce::String& name)
    {
        juce::StringArray command{"env"};
        command.addArray(makeOwnUser(getSandboxFolder().getChildFile(name)));
        command.addArray({getBuildFolder().getChildFile("tests/host/process/ambirex-test-host").getFullPathName(),
                          "--editor", "until", getStopFile(name).getFullPathName()});
        return std::make_unique<Process>(command);
    }

    static juce::File getStopFile(const juce::String& name) { return getSandboxFolder().getChildFile(name + ".stop"); }

    /** Waits for the host's worker, until `isAtWork` holds for it; 0 if it never does. */
    static long waitForWorker(Process& host, const std::function<bool(long)>& isAtWork)
    {
        long worker = 0;
        const auto found = waitUntil(
            [&]
            {
                const auto workers = findWorkerProcesses(host.getId());
                worker = workers.size() == 1 ? workers[0] : 0;
                return worker != 0 && isAtWork(worker);
            });
        return found ? worker : 0;
    }

    /** Hosts the plug-in with its editor until its worker is at work on the tile, then has it removed. */
    Removal removeWhileDrawing(const juce::String& name, const std::string& tile,
                               const std::function<bool(long)>& isAtWork)
    {
        useTile(tile);
        const auto host = startHost(name);
        const auto worker = waitForWorker(*host, isAtWork);
        EXPECT_NE(worker, 0) << host->getOutput();

        EXPECT_TRUE(getStopFile(name).create().wasOk());
        const auto asked = Clock::now();
        std::optional<Clock::time_point> destroyed, ended;
        EXPECT_TRUE(waitUntil(
            [&]
            {
                const auto now = Clock::now();
                if (!destroyed && host->getOutput().contains("destroyed in"))
                    destroyed = now;
                if (!ended && !host->isRunning())
                    ended = now;
                return ended.has_value();
            },
            milliseconds(std::chrono::seconds(60))));

        const auto output = host->getOutput();
        EXPECT_EQ(host->wait(), 0) << output;
        EXPECT_TRUE(destroyed.has_value()) << output;

        // Nothing of the product outlives its host.
        EXPECT_FALSE(platform::isProcessRunning(worker));

        const auto since = [](Clock::time_point from, const std::optional<Clock::time_point>& to)
        { return to ? std::chrono::duration_cast<milliseconds>(*to - from) : milliseconds{}; };
        return {since(asked, ended),
                milliseconds(output.fromFirstOccurrenceOf("destroyed in ", false, false).getIntValue()),
                destroyed ? since(*destroyed, ended) : milliseconds{}};
    }

    VirtualDisplay display;
    Process windowManager{{"openbox", "--sm-disable"}};
};

TEST_F(SlowHostedDrawings, RemovingThePlugInWhileADrawingOfTenSecondsDecodesTakesNoLongerThanWithAPlainTile)
{
    // The worker starts with the library, before the editor shows: both go once the tile has been sent to it.
    const auto plain = removeWhileDrawing("plain", makePlainDrawing(), isDrawingFor(milliseconds(0)));
    const auto costly = removeWhileDrawing("costly", makeSlowDrawing(), isDrawingFor(milliseconds(300)));

    // The optimised build holds the product's 0.1 s; a sanitized host, with a worker whose memory the sanitizer
    // shadows, takes some hundreds of milliseconds more to close its editor and to end.
    const auto margin = milliseconds(isSanitizedBuild ? 500 : 100);
    EXPECT_LE(costly.whole, plain.whole + margin)
        << costly.whole.count() << " ms against " << plain.whole.count() << " ms";
    EXPECT_LE(costly.destruction, plain.destruction + margin)
        << costly.destruction.count() << " ms against " << plain.destruction.count() << " ms";
    EXPECT_LE(costly.ending, plain.ending + margin)
        << costly.ending.count() << " ms against " << plain.ending.count() << " ms";
}

TEST_F(SlowHostedDrawings, AHostKilledWhileADrawingDecodesLeavesNoWorkerBehind)
{
    useTile(makeSlowDrawing());
    const auto host = startHost("killed");
    const auto worker = waitForWorker(*host, isDrawingFor(milliseconds(300)));
    ASSERT_NE(worker, 0) << host->getOutput();

    host->signal(SIGKILL);
    EXPECT_TRUE(host->wait().has_value());
    EXPECT_TRUE(waitUntil([worker] { return !platform::isProcessRunning(worker); }));
}
} // namespace
} // namespace ostrel::test
