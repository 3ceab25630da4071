#include "images/DecodingThread.h"

#include "tests/support/Waiting.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>
#include <mutex>

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/** A decoding thread held at work by a first job until released, and what it did and dropped meanwhile, by name. */
struct HeldDecoder
{
    HeldDecoder()
    {
        thread.add(nullptr,
                   [this](auto, const std::stop_token&)
                   {
                       started = true;
                       EXPECT_TRUE(waitUntil([this] { return released.load(); }));
                   });
        EXPECT_TRUE(waitUntil([this] { return started.load(); }));
    }

    DecodingThread::JobNumber add(const std::string& name, const std::shared_ptr<const DecodingRequester>& requester)
    {
        // Held until the number is known, which a job that runs at once looks at.
        const std::scoped_lock held(mutex);
        const auto number = thread.add(
            requester,
            [this, name](DecodingThread::JobNumber job, const std::stop_token&)
            {
                const std::scoped_lock lock(mutex);
                ran.push_back(name);
                EXPECT_EQ(numbers.at(name), job);
            },
            [this, name](DecodingThread::JobNumber job)
            {
                const std::scoped_lock lock(mutex);
                dropped.push_back(name);
                EXPECT_EQ(numbers.at(name), job);
            });
        numbers[name] = number;
        return number;
    }

    /** Lets the first job end, and waits until the rest have run or been dropped. */
    void release()
    {
        released = true;
        EXPECT_TRUE(waitUntil([this] { return !thread.isBusy(); }));
    }

    std::atomic<bool> started = false, released = false;
    std::mutex mutex;
    std::map<std::string, DecodingThread::JobNumber> numbers;
    std::vector<std::string> ran, dropped;
    DecodingThread thread; ///< Last, so that it ends before what its jobs write into.
};

std::shared_ptr<DecodingRequester> makeRequester(DecodingRequester::Rank rank = DecodingRequester::Rank::ordinary)
{
    return std::make_shared<DecodingRequester>(rank);
}

TEST(DecodingThread, ServesTheNewestRequestFirstAndAForemostRequesterBeforeAll)
{
    HeldDecoder decoder;
    const auto first = makeRequester(), second = makeRequester(), third = makeRequester();
    const auto preview = makeRequester(DecodingRequester::Rank::foremost);

    decoder.add("preview", preview);
    const auto again = decoder.add("first", first);
    decoder.add("second", second);
    decoder.add("third", third);
    decoder.add("of none", nullptr);

    // A request made again is the newest, and a job asked for by two takes the newer turn of them.
    EXPECT_TRUE(decoder.thread.ask(again, first));
    EXPECT_TRUE(decoder.thread.ask(decoder.numbers.at("second"), third));
    decoder.release();

    EXPECT_THAT(decoder.ran, ElementsAre("preview", "second", "first", "of none", "third"));
    EXPECT_THAT(decoder.dropped, IsEmpty());
    EXPECT_FALSE(decoder.thread.ask(again, first));
}

TEST(DecodingThread, DropsUnrunAJobThatNoRequesterHoldsAndRunsOneAskedForAgain)
{
    HeldDecoder decoder;
    auto gone = makeRequester();
    const auto scrolledAway = makeRequester(), back = makeRequester(), shared = makeRequester(),
               hiddenPreview = makeRequester(DecodingRequester::Rank::foremost), stays = makeRequester();

    decoder.add("gone", gone);
    decoder.add("scrolled away", scrolledAway);
    decoder.add("back", back);
    decoder.add("hidden preview", hiddenPreview);
    const auto sharedJob = decoder.add("shared", shared);
    decoder.add("stays", stays);
    const auto gone2 = makeRequester();
    EXPECT_TRUE(decoder.thread.ask(sharedJob, gone2));

    gone.reset();
    scrolledAway->setOnScreen(false);
    hiddenPreview->setOnScreen(false);
    back->setOnScreen(false);
    back->setOnScreen(true);

    // The newer of the two that asked has gone; the older one holds the job still, in its own turn.
    gone2->setOnScreen(false);
    decoder.release();

    EXPECT_THAT(decoder.ran, ElementsAre("stays", "shared", "back"));
    EXPECT_THAT(decoder.dropped, UnorderedElementsAre("gone", "scrolled away", "hidden preview"));

    // Once dropped, a job is not asked for again; a new one runs.
    EXPECT_FALSE(decoder.thread.ask(decoder.numbers.at("scrolled away"), scrolledAway));
    scrolledAway->setOnScreen(true);
    decoder.add("scrolled back", scrolledAway);
    EXPECT_TRUE(waitUntil([&] { return !decoder.thread.isBusy(); }));
    const std::scoped_lock lock(decoder.mutex);
    EXPECT_EQ(decoder.ran.back(), "scrolled back");
}

TEST(DecodingThread, EndsAfterTheJobAtWorkAndDropsTheRestUnrunAndUncalled)
{
    std::atomic<bool> started = false, finished = false, othersCalled = false;
    auto thread = std::make_unique<DecodingThread>();

    // The job at work lasts until the end asks it to stop.
    thread->add(nullptr,
                [&](auto, const std::stop_token& stop)
                {
                    started = true;
                    EXPECT_TRUE(waitUntil([&] { return stop.stop_requested(); }));
                    finished = true;
                });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    for (int job = 0; job < 3; ++job)
        thread->add(
            nullptr, [&](auto, const std::stop_token&) { othersCalled = true; }, [&](auto) { othersCalled = true; });

    thread.reset();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(othersCalled);
}
} // namespace
} // namespace ostrel::test
