/*
 * Pumps frames from a source through the program to a sink, and survives a restart of the program.
 * relay() keeps each frame until an answer has come back for it; when the stream is lost, it
 * attaches again and resends what is unanswered. pause() paces the waiting and gives up at the
 * deadline.
 */
#include "tools/apo/Relay.h"

#include "tools/apo/Interruption.h"

#include <thread>
#include <vector>

namespace ostrel::tools
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds pollInterval{1};

/** Long enough to start the program, or to start it again. */
constexpr std::chrono::seconds patience{30};

void pause(Clock::time_point deadline)
{
    throwIfInterrupted();

    if (Clock::now() > deadline)
        throw Failure("The program does not answer.");

    std::this_thread::sleep_for(pollInterval);
}

bool attachAt(BlockClient& block, int sampleRate)
{
    if (!block.attach())
        return false;

    // If the program has stopped since attaching, there is no rate to compare; the next transfer
    // notices that.
    if (const auto actual = block.getSampleRate().value_or(sampleRate); actual != sampleRate)
        throw Failure("The program runs at " + std::to_string(actual) + " Hz, not at " + std::to_string(sampleRate)
                      + " Hz.");

    return true;
}
} // namespace

int awaitSampleRate(const BlockClient& block)
{
    for (const auto deadline = Clock::now() + patience;; pause(deadline))
        if (const auto sampleRate = block.getSampleRate())
            return *sampleRate;
}

void relay(BlockClient& block, int sampleRate, const Source& source, const Sink& sink)
{
    // `unanswered` holds the oldest frame first, and its first `numSent` frames are already with
    // the program.
    std::vector<Frame> unanswered, scratch(BlockClient::capacity);
    size_t numSent = 0;
    auto hasEnded = false;

    for (auto deadline = Clock::now() + patience; !hasEnded || !unanswered.empty();)
    {
        throwIfInterrupted();

        if (!hasEnded && unanswered.size() < BlockClient::capacity)
        {
            // The room left in scratch caps the frames under way: 191 unanswered ones leave space
            // for 8000. No value means the end, zero means nothing yet.
            const auto numRead = source(std::span(scratch).subspan(unanswered.size()));
            hasEnded = !numRead;
            std::copy_n(scratch.begin() + std::ssize(unanswered), numRead.value_or(0), std::back_inserter(unanswered));
        }

        const auto numAnswered =
            block.transfer(std::span(unanswered).subspan(numSent), std::span(scratch).first(unanswered.size()));

        if (numAnswered)
        {
            sink(std::span(scratch).first(*numAnswered));
            unanswered.erase(unanswered.begin(), unanswered.begin() + static_cast<std::ptrdiff_t>(*numAnswered));
            numSent = unanswered.size();
        }
        else if (attachAt(block, sampleRate))
        {
            // A new stream has none of the old frames, so all the unanswered ones go out again.
            numSent = 0;
        }

        // An empty optional compares as less than any number, so a missing stream counts as no
        // movement.
        const auto hasMoved = numAnswered > 0u;

        // With nothing owed, a slow source does not use up the program's patience.
        if (hasMoved || unanswered.empty())
            deadline = Clock::now() + patience;

        if (!hasMoved)
            pause(deadline);
    }
}
} // namespace ostrel::tools
