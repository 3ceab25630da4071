/*
 * Tests a child process, its channel, lent memory and its limits by running this same program as
 * the child. The parent sends one-letter commands and the child answers over its standard input
 * and output. Both sides must agree on the number of bytes in each exchange, since nothing on the
 * channel marks where a message ends. Every test starts a child of its own, and destroying the
 * object ends it.
 */
#include "platform/ChildProcess.h"
#include "platform/LentMemory.h"
#include "platform/ModulePin.h"
#include "platform/WorkerLimits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrel::test
{
/** The child of these tests, in this program: it answers one-letter commands until its parent goes. */
int workForParent(const char* parent)
{
    using namespace platform;
    // Both limits come before the greeting, so a child that could not set them exits with 1 and
    // the parent misses its 'h'. The cap is 64 x 1,048,576 = 67,108,864 bytes.
    if (!endWithParent(parent) || !capMemory(std::size_t{64} << 20))
        return 1;

    // Holds the greeting first and each command afterwards.
    char command = 'h';
    // The greeting is written once, before the first read. A failed read, as when the parent
    // closes the channel, ends the loop and with it the child.
    for (bool going = writeStandardOutput(std::as_bytes(std::span(&command, 1)));
         going && readStandardInput(std::as_writable_bytes(std::span(&command, 1)));)
    {
        if (command == 'e')
        {
            // Exactly four bytes, without a terminator, as the parent sends them.
            char word[4] = {};
            going = readStandardInput(std::as_writable_bytes(std::span(word)))
                    && writeStandardOutput(std::as_bytes(std::span(word)));
        }
        else if (command == 'b')
        {
            // Fills a lent block with a pattern that the parent checks.
            const auto block = BorrowedMemory::receive();
            const char done = 'w';
            // Without a block nothing is answered and the child ends, so the parent sees an
            // outcome other than done.
            going = block != nullptr;
            // As 251 does not divide the page size, pages differ: the byte at 4096 is 4096 - 16 x
            // 251 = 80, not 0. A page in the wrong place would therefore show.
            for (std::size_t i = 0; going && i < block->getBytes().size(); ++i)
                block->getBytes()[i] = static_cast<std::byte>(i % 251);
            going = going && writeStandardOutput(std::as_bytes(std::span(&done, 1)));
        }
        else if (command == 'c')
        {
            // Spins until the budget ends the process.
            startCpuBudget(std::chrono::milliseconds(300));
            // The atomic operation keeps this a loop that the compiler may not assume to end.
            for (std::atomic<unsigned> spin = 0;; spin.fetch_add(1, std::memory_order_relaxed))
            {}
        }
        else if (command == 'm')
        {
            // Twice the cap, a megabyte at a time, each touched.
            std::vector<std::unique_ptr<char[]>> blocks;
            // Stays 's' if all the blocks fit, and becomes 'f' once an allocation fails.
            char outcome = 's';
            try
            {
                // 128 blocks of one megabyte against a cap of 64, so the loop should not get to
                // its end.
                for (int i = 0; i < 128; ++i)
                {
                    blocks.push_back(std::make_unique<char[]>(std::size_t{1} << 20));
                    blocks.back()[std::size_t{1} << 19] = 1;
                }
            }
            catch (const std::bad_alloc&)
            {
                outcome = 'f';
            }
            // Gives the memory back before the answer is written, so that the reply does not have
            // to work at the cap.
            blocks.clear();
            going = writeStandardOutput(std::as_bytes(std::span(&outcome, 1)));
        }
        else
            going = false;
    }
    return 0;
}

namespace
{
using Clock = platform::ChildProcess::Clock;
using Outcome = platform::ChildProcess::Outcome;

// An upper bound for what should succeed, long enough for a slow machine. Each call counts it
// afresh from its own start.
constexpr std::chrono::seconds patience{30};

// Returns once the child has greeted, so its limits are in place by then. It can return null, with
// the failure already recorded, so callers must check before they use the child.
std::unique_ptr<platform::ChildProcess> startChild()
{
    auto child = platform::ChildProcess::start(platform::getThisModuleFile(), {"work"});
    char hello = 0;
    EXPECT_NE(child, nullptr);
    if (child != nullptr)
    {
        EXPECT_EQ(child->receive(std::as_writable_bytes(std::span(&hello, 1)), Clock::now() + patience, {}),
                  Outcome::done);
    }
    EXPECT_EQ(hello, 'h');
    return child;
}

Outcome sendCommand(platform::ChildProcess& child, char command)
{
    return child.send(std::as_bytes(std::span(&command, 1)), Clock::now() + patience, {});
}

TEST(ChildProcess, TalksThroughItsChannelAndIsGoneWithIt)
{
    auto child = startChild();
    ASSERT_NE(child, nullptr);
    // Kept, because the number is still needed once the object is gone.
    const auto id = child->getId();
    EXPECT_TRUE(platform::isProcessRunning(id));

    const char word[5] = "ping";
    char answer[4] = {};
    EXPECT_EQ(sendCommand(*child, 'e'), Outcome::done);
    // Four of the five bytes, leaving out the terminator that the child does not expect.
    EXPECT_EQ(child->send(std::as_bytes(std::span(word, 4)), Clock::now() + patience, {}), Outcome::done);
    EXPECT_EQ(child->receive(std::as_writable_bytes(std::span(answer)), Clock::now() + patience, {}), Outcome::done);
    EXPECT_EQ(std::string(answer, 4), "ping");

    // Destroying the object must also wait for the child's end, or the check right after it could
    // still find the process running.
    child = nullptr;
    EXPECT_FALSE(platform::isProcessRunning(id));
}

TEST(ChildProcess, LendsMemoryThatTheChildWritesAndThisProcessReads)
{
    const auto child = startChild();
    ASSERT_NE(child, nullptr);

    // Of one byte, of pages and a part, and of many pages; each block in place of the one before.
    for (const std::size_t size : {std::size_t{1}, std::size_t{3 * 4096 + 5}, std::size_t{8} << 20})
    {
        // Lives for one pass only, while the same child goes on to borrow the next block.
        const auto memory = platform::LentMemory::make(size);
        ASSERT_NE(memory, nullptr);
        ASSERT_EQ(memory->getBytes().size(), size);
        // The last byte is zero before the child has written, so the block is usable to its very
        // end.
        EXPECT_EQ(memory->getBytes().back(), std::byte{0});

        char answer = 0;
        // The command goes first, because the child looks for a block only after reading it. Its
        // 'w' comes after the last write, so this process may read the block from then on.
        ASSERT_EQ(sendCommand(*child, 'b'), Outcome::done);
        ASSERT_EQ(child->lend(*memory, Clock::now() + patience, {}), Outcome::done);
        ASSERT_EQ(child->receive(std::as_writable_bytes(std::span(&answer, 1)), Clock::now() + patience, {}),
                  Outcome::done);
        ASSERT_EQ(answer, 'w');

        // Counts the wrong bytes instead of checking each, so a bad block of eight megabytes gives
        // one message and not millions.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < size; ++i)
            wrong += memory->getBytes()[i] != static_cast<std::byte>(i % 251) ? 1 : 0;
        EXPECT_EQ(wrong, 0u) << size;
    }
}

TEST(ChildProcess, WaitsNoLongerThanItsDeadlineOrAStop)
{
    const auto child = startChild();
    ASSERT_NE(child, nullptr);
    char answer = 0;
    const auto bytes = std::as_writable_bytes(std::span(&answer, 1));

    // After its greeting the child says nothing unasked, so only the deadline can end this wait.
    EXPECT_EQ(child->receive(bytes, Clock::now() + std::chrono::milliseconds(50), {}), Outcome::late);

    std::stop_source stop;
    // Declared after the stop source it refers to, so it is joined before that source is
    // destroyed.
    std::jthread stopper(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop.request_stop();
        });
    EXPECT_EQ(child->receive(bytes, Clock::now() + patience, stop.get_token()), Outcome::stopped);
    // The stop stays requested, so a wait that begins after it ends the same way.
    EXPECT_EQ(child->receive(bytes, Clock::now() + patience, stop.get_token()), Outcome::stopped);
}

TEST(ChildProcess, SeesAChildThatEnds)
{
    const auto child = startChild();
    ASSERT_NE(child, nullptr);
    char answer = 0;
    // The child knows no such command and therefore leaves its loop and exits.
    EXPECT_EQ(sendCommand(*child, 'q'), Outcome::done);
    EXPECT_EQ(child->receive(std::as_writable_bytes(std::span(&answer, 1)), Clock::now() + patience, {}),
              Outcome::ended);
    EXPECT_EQ(child->send(std::as_bytes(std::span(&answer, 1)), Clock::now() + patience, {}), Outcome::ended);
}

TEST(WorkerLimits, EndTheChildPastItsCpuBudget)
{
    const auto child = startChild();
    ASSERT_NE(child, nullptr);
    char answer = 0;
    EXPECT_EQ(sendCommand(*child, 'c'), Outcome::done);
    // The child sends no reply to this command, so the parent learns of the budget only through
    // the end of the process.
    EXPECT_EQ(child->receive(std::as_writable_bytes(std::span(&answer, 1)), Clock::now() + patience, {}),
              Outcome::ended);
}

TEST(WorkerLimits, KeepTheChildWithinItsMemory)
{
    const auto child = startChild();
    ASSERT_NE(child, nullptr);

    // An allocation past the cap fails, or ends the process where a sanitizer holds the heap.
    char answer = 0;
    EXPECT_EQ(sendCommand(*child, 'm'), Outcome::done);
    const auto outcome = child->receive(std::as_writable_bytes(std::span(&answer, 1)), Clock::now() + patience, {});
    // An 's' would mean that twice the cap was granted, and a late outcome that the child hung;
    // both fail.
    EXPECT_TRUE(outcome == Outcome::ended || (outcome == Outcome::done && answer == 'f'))
        << static_cast<int>(outcome) << " " << answer;
}
} // namespace
} // namespace ostrel::test
