/*
 * Runs DrawingWorker with real child processes and checks its images against those that this
 * process draws from the same file. Most tests begin with expectDrawn, which gets a process going,
 * then disturb it, and call expectDrawn again to show that the worker still draws. The process id
 * read in between tells whether the process was kept or replaced, and 0 stands for none. The last
 * test does the same to a whole image store, which it destroys in the middle of a drawing.
 */
#include "images/DrawingWorker.h"
#include "images/DrawingFile.h"
#include "images/DrawingWire.h"
#include "images/DrawnDrawing.h"
#include "images/MRImagesContainer.h"
#include "images/OXImage.h"
#include "platform/ChildProcess.h"
#include "storage/MessageLog.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace ostrel::test
{
namespace
{
using Clock = std::chrono::steady_clock;
using Size = MultiResImage::Size;

// The library's tile, and the editor's tile of 296 x 166 at twice the density.
const std::vector<Size> tileSizes{{320, 180}, {592, 332}};

// A second call with the same name replaces the file. EXPECT_TRUE rather than ASSERT_TRUE, since
// the latter returns without a value and cannot stand in a function that gives one back.
juce::File writeDrawing(const juce::String& name, const std::string& text)
{
    const auto file = getSandboxFolder().getChildFile(name);
    EXPECT_TRUE(file.replaceWithData(text.data(), text.size()));
    return file;
}

/** Draws the plain drawing, and checks it against this process's own drawing of it. */
void expectDrawn(DrawingWorker& worker, const std::vector<Size>& sizes = tileSizes)
{
    const auto file = writeDrawing("Plain.svg", makePlainDrawing());
    const auto images = worker.draw(file, sizes, {});
    ASSERT_TRUE(images.has_value());
    // Guards the indexing below. A failed ASSERT leaves this function only; the calling test goes
    // on.
    ASSERT_EQ(images->size(), sizes.size());

    const auto drawing = loadDrawingFile(file);
    ASSERT_NE(drawing, nullptr);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(countUnlike((*images)[i], rasterizeDrawing(*drawing, sizes[i])), 0) << i;
}

TEST(DrawingWorker, DrawsAsThisProcessDrawsInOneProcessOfItsOwnThatItKeeps)
{
    DrawingWorker worker;
    // The process starts with the first drawing, not with the worker.
    EXPECT_EQ(worker.getProcessId(), 0);

    expectDrawn(worker);
    const auto id = worker.getProcessId();
    EXPECT_NE(id, 0);
    EXPECT_THAT(findWorkerProcesses(getpid()), testing::ElementsAre(id));

    // A drawing that is refused is the drawing's fault, not the process's.
    const auto folder = getSandboxFolder().getChildFile("Folder.svg");
    // A folder whose name ends like a drawing's: it exists, but cannot be read as a file.
    ASSERT_TRUE(folder.createDirectory());
    for (const auto& file : {getSandboxFolder().getChildFile("Missing.svg"), writeDrawing("Damaged.svg", "<svg><rect"),
                             writeDrawing("Empty.svg", ""), writeDrawing("Text.svg", "not a drawing"), folder})
        EXPECT_FALSE(worker.draw(file, tileSizes, {}).has_value()) << file.getFileName();

    // Sizes whose images fill more than the memory that is kept for them, some beyond the largest that is made, and
    // then a tile again, in the memory kept.
    expectDrawn(worker, {{2560, 1440}, {1, 1}, {5000, 3000}, {37, 4096 * 3}, {2560, 1440}});
    expectDrawn(worker);
    // The same id shows that neither the refusals nor the large images cost the process.
    EXPECT_EQ(worker.getProcessId(), id);

    // Images that the budget's memory could not hold are no request of the store's.
    EXPECT_FALSE(worker.draw(writeDrawing("Plain.svg", makePlainDrawing()), std::vector<Size>(20, Size{2560, 1440}), {})
                     .has_value());
    // Twenty images of 2560 x 1440 at four bytes a pixel take 294,912,000 bytes, more than the
    // 268,435,456 of drawingMemory. The refusal has to leave the process fit for the next drawing.
    expectDrawn(worker);
    EXPECT_EQ(worker.getProcessId(), id);
}

TEST(DrawingWorker, DrawsTextInEveryFamilyOfTheSystemAsThisProcessDraws)
{
    // A line in each family and style that the framework lists here, one in its default family, and one in a family
    // that no system has.
    juce::StringArray families;
    // The names go into the markup unescaped, so those with quotes, ampersands or other special
    // signs are left out.
    for (const auto& family : juce::Font::findAllTypefaceNames())
        if (family.containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -"))
            families.add(family);
    // Checked before the two extra names join, as otherwise a system without fonts would pass
    // unnoticed.
    ASSERT_FALSE(families.isEmpty());
    families.addArray({"", "No Such Family"});

    std::string lines;
    // Grows by 14 for each line of text. Three families in four styles give 12 lines, the last at
    // 168, and a drawing 172 high; the image is then 800 x 344, exactly twice the drawing's 400 x
    // 172.
    int y = 0;
    for (const auto& family : families)
        for (const auto* style :
             {"", R"( font-weight="bold")", R"( font-style="italic")", R"( font-weight="bold" font-style="italic")"})
            lines += "<text x=\"4\" y=\"" + std::to_string(y += 14) + "\" font-size=\"12\""
                     + (family.isEmpty() ? std::string() : " font-family=\"" + family.toStdString() + "\"") + style
                     + ">Room Ag1 WAVE " + family.toStdString() + "</text>";
    const auto height = std::to_string(y + 4);
    const auto file =
        writeDrawing("Text.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height=")" + height
                                     + R"(" viewBox="0 0 400 )" + height + R"(">)" + lines + "</svg>");

    const std::vector<Size> sizes{{800, 2 * (y + 4)}};
    DrawingWorker worker;
    const auto images = worker.draw(file, sizes, {});
    ASSERT_TRUE(images.has_value());
    const auto drawing = loadDrawingFile(file);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(countUnlike(images->front(), rasterizeDrawing(*drawing, sizes.front())), 0);

    // Every line but the last drew its words.
    const juce::Image blank(juce::Image::ARGB, sizes.front().width, sizes.front().height, true);
    // Two blank images would also agree, so this makes sure that text was drawn. With five entries
    // in the list, more than 4 * 100 * 4 = 1600 pixels have to differ from the blank image,
    // counted over all lines together.
    EXPECT_GT(countUnlike(images->front(), blank), 4 * 100 * (families.size() - 1));
}

TEST(DrawingWorker, RefusesADrawingThatTakesTheFrameworkTenSecondsWithinTheBudgetAndDrawsTheNext)
{
    const auto slow = writeDrawing("Slow.svg", makeSlowDrawing());
    DrawingWorker worker;
    expectDrawn(worker);
    const auto first = worker.getProcessId();

    // The process spends its budget, and the system ends it: the client's deadline is there for when it cannot.
    const auto before = getCpuTime(first);
    // Written by the watching thread alone and read after its join, so it needs no lock. What the
    // process had used before this drawing is subtracted at the end.
    std::chrono::milliseconds spent{};
    std::jthread watch(
        [&](const std::stop_token& stop)
        {
            while (!stop.stop_requested() && platform::isProcessRunning(first))
            {
                // Keeps the highest reading, so a lower one taken as the process ends cannot
                // replace it.
                spent = std::max(spent, getCpuTime(first));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    const auto start = Clock::now();
    EXPECT_FALSE(worker.draw(slow, tileSizes, {}).has_value());
    const auto took = Clock::now() - start;
    watch.request_stop();
    watch.join();

    EXPECT_LT(took, DrawingBudget::deadline + std::chrono::seconds(1));
    // The system's account of CPU time moves in ticks of 10 ms, and the worker reads the request within its budget.
    EXPECT_LE(spent - before, DrawingBudget::cpuTime * 21 / 20 + std::chrono::milliseconds(100));
    // Checked without waiting: the process has to be gone by the time the refusal is returned.
    EXPECT_FALSE(platform::isProcessRunning(first));

    expectDrawn(worker);
    EXPECT_NE(worker.getProcessId(), first);
}

/** What befalls a worker while it draws, in place of the drawing's end. */
struct Mishap
{
    const char* name;
    // A function, because the parameters are made when the tests are registered, while the file
    // belongs in the sandbox of the running test.
    std::function<juce::File()> writeDrawing;
    std::vector<Size> sizes;
    // Runs on a thread of its own, started before the drawing is requested, so it has to find out
    // for itself when the worker is busy.
    std::function<void(long id)> meanwhile;
};

class WorkerMishaps : public testing::TestWithParam<Mishap>
{};

TEST_P(WorkerMishaps, RefuseThatDrawingAndTheNextDraws)
{
    const auto& mishap = GetParam();
    DrawingWorker worker;
    expectDrawn(worker);
    const auto first = worker.getProcessId();

    std::jthread meanwhile([&] { mishap.meanwhile(first); });
    EXPECT_FALSE(worker.draw(mishap.writeDrawing(), mishap.sizes, {}).has_value());
    meanwhile.join();
    EXPECT_TRUE(waitUntil([&] { return !platform::isProcessRunning(first); }));

    expectDrawn(worker);
    EXPECT_NE(worker.getProcessId(), first);
    // One process in all: the dead one has not stayed behind next to its successor.
    EXPECT_EQ(findWorkerProcesses(getpid()).size(), 1);
}

// The last function makes the test names, in which spaces are not allowed. It calls everything but
// "killed" OutOfMemory, so a further mishap needs a name there too, or two tests would share one.
INSTANTIATE_TEST_SUITE_P(, WorkerMishaps,
                         testing::Values(
                             // Killed once it has been at work for a while.
                             Mishap{"killed", [] { return writeDrawing("Slow.svg", makeSlowDrawing()); }, tileSizes,
                                    [](long id)
                                    {
                                        // The process has already used time on the plain drawing,
                                        // so the wait is for 100 ms on top of that, which shows it
                                        // at work on the slow one.
                                        const auto before = getCpuTime(id);
                                        EXPECT_TRUE(waitUntil(
                                            [&] { return getCpuTime(id) > before + std::chrono::milliseconds(100); }));
                                        kill(static_cast<pid_t>(id), SIGKILL);
                                    }},
                             Mishap{"out of memory",
                                    [] { return writeDrawing("Hungry.svg", makeHungryDrawing()); },
                                    {{2560, 1440}},
                                    [](long) {}}),
                         [](const auto& row)
                         { return std::string(row.param.name) == "killed" ? "Killed" : "OutOfMemory"; });

TEST(DrawingWorker, ReturnsAtOnceWhenAStopIsAskedForAndKillsTheProcessAtWork)
{
    const auto slow = writeDrawing("Slow.svg", makeSlowDrawing());
    DrawingWorker worker;
    expectDrawn(worker);
    const auto id = worker.getProcessId();

    std::stop_source stop;
    Clock::time_point asked;
    const auto before = getCpuTime(id);
    std::jthread stopper(
        [&]
        {
            EXPECT_TRUE(waitUntil([&] { return getCpuTime(id) > before + std::chrono::milliseconds(100); }));
            asked = Clock::now();
            stop.request_stop();
        });
    EXPECT_FALSE(worker.draw(slow, tileSizes, stop.get_token()).has_value());
    // Taken before the join, so that the time to end the other thread does not count. Reading
    // asked is sound only after the join.
    const auto returned = Clock::now();
    stopper.join();

    EXPECT_LT(returned - asked, std::chrono::milliseconds(100));
    EXPECT_FALSE(platform::isProcessRunning(id));
    EXPECT_EQ(worker.getProcessId(), 0);
    // With the stop already requested, the drawing is refused without a new process being started,
    // as the id of 0 below confirms.
    EXPECT_FALSE(worker.draw(slow, tileSizes, stop.get_token()).has_value());
    EXPECT_EQ(worker.getProcessId(), 0);
}

TEST(DrawingWorker, WithoutItsProgramRefusesEveryDrawingAndSaysWhyOnce)
{
    // Earlier messages would spoil the count of one below.
    clearLogMessages();
    const auto missing = getSandboxFolder().getChildFile(drawingwire::programName);
    DrawingWorker worker(missing);
    const auto file = writeDrawing("Plain.svg", makePlainDrawing());

    EXPECT_FALSE(worker.draw(file, tileSizes, {}).has_value());
    EXPECT_FALSE(worker.draw(file, tileSizes, {}).has_value());
    const auto messages = getLogMessages();
    ASSERT_EQ(messages.size(), 1) << messages.joinIntoString("\n");
    EXPECT_TRUE(messages[0].contains(missing.getFullPathName()) && messages[0].contains("missing")) << messages[0];

    // A program that is not the worker is no worker either.
    DrawingWorker other(juce::File("/bin/true"));
    // This program starts and ends successfully without answering, so a process that merely starts
    // must not pass for a worker.
    EXPECT_FALSE(other.draw(file, tileSizes, {}).has_value());
}

TEST(ImageStoreWorker, NoProcessOutlivesTheStoreWhileItDraws)
{
    // Declared before the store, so it is destroyed after it, even when an ASSERT ends the test
    // early.
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = getSandboxFolder().getChildFile("Pictures");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(folder.getChildFile("Slow.svg").replaceWithText(makeSlowDrawing()));

    auto store = std::make_unique<MRImagesContainer>();
    store->loadImagesFromFolder(folder);
    const auto image = store->getImage("PicturesSlow_svg");
    ASSERT_NE(image, nullptr);
    // The first request comes back empty-handed, and the drawing goes on in the background; the
    // waits below look for its process.
    EXPECT_TRUE(image->getOutsideDrawing()->find({320, 180}, nullptr).isNull());

    std::vector<long> workers;
    ASSERT_TRUE(waitUntil([&] { return !(workers = findWorkerProcesses(getpid())).empty(); }));
    ASSERT_EQ(workers.size(), 1);
    const auto drawing = isDrawingFor(std::chrono::milliseconds(50));
    // Makes sure that the store is destroyed while its worker is drawing, not while it is starting
    // or idle.
    ASSERT_TRUE(waitUntil([&] { return drawing(workers[0]); }));

    store.reset();
    // No wait here: the store's destructor has to have ended the process before it returns.
    EXPECT_FALSE(platform::isProcessRunning(workers[0]));
    // A drawing cut short by the store's end does not count as refused. The image is used here
    // after its store is gone.
    EXPECT_FALSE(image->getOutsideDrawing()->isRefused());
}
} // namespace
} // namespace ostrel::test
