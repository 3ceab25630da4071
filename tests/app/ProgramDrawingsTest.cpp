#include "platform/ChildProcess.h"
#include "storage/Locations.h"
#include "tests/app/ProgramFixture.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/VirtualDisplay.h"

#include <csignal>

namespace ostrel::test
{
namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The program opens its window on the spaces, whose first tile is the default space's: a drawing from its folder,
// drawn by the worker program beside it.
class SlowProgramDrawings : public ProgramFixture
{
protected:
    /** Starts the program with the default space's tile a drawing of `text`, and ends it once its worker is at work on
        the drawing. How long it took from the signal to its end. */
    milliseconds endWhileDrawing(const std::string& text, const std::function<bool(long)>& isAtWork)
    {
        useDrawingAsTile(getFactoryRootFolder().getChildFile("Spaces/" + juce::String(ids::studio) + "_Space"), text);
        const auto running = startProgram();

        long worker = 0;
        EXPECT_TRUE(waitUntil(
            [&]
            {
                const auto workers = findWorkerProcesses(running->getId());
                worker = workers.size() == 1 ? workers[0] : 0;
                return worker != 0 && isAtWork(worker);
            }))
            << running->getOutput();

        const auto start = Clock::now();
        running->signal(SIGTERM);
        EXPECT_EQ(running->wait(), 0) << running->getOutput();
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);

        // Nothing of the product outlives it.
        EXPECT_FALSE(worker != 0 && platform::isProcessRunning(worker));
        return took;
    }

    const VirtualDisplay display;
};

TEST_F(SlowProgramDrawings, EndsWhileADrawingOfTenSecondsDecodesAsSoonAsWithAPlainTile)
{
    // The worker starts with the library, before the window shows: both end once the tile has been sent to it.
    const auto plain = endWhileDrawing(makePlainDrawing(), isDrawingFor(milliseconds(0)));
    const auto costly = endWhileDrawing(makeSlowDrawing(), isDrawingFor(milliseconds(300)));

    // The optimised build holds the product's 0.1 s; a sanitized program, with a worker whose memory the sanitizer
    // shadows, takes some hundreds of milliseconds more to end.
    EXPECT_LE(costly, plain + milliseconds(isSanitizedBuild ? 500 : 100))
        << costly.count() << " ms against " << plain.count() << " ms";
}
} // namespace
} // namespace ostrel::test
