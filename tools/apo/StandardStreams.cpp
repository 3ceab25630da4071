/*
 * Carries raw frames between a pipeline's standard streams and the tool's Source and Sink. Input
 * is polled and cut from bytes into whole frames, with the rest kept for the next call. Output is
 * written in full, and the live sink first asks how much the reader still has to fetch.
 */
#include "tools/apo/StandardStreams.h"

#include "tools/apo/Interruption.h"

#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ostrel::tools
{
Source makeStandardInputSource()
{
    // A pipe delivers bytes, so the start of the next frame may be left over from one call to the next.
    return [bytes = std::vector<std::byte>()](std::span<Frame> frames) mutable -> std::optional<size_t>
    {
        if (pollfd input{STDIN_FILENO, POLLIN, 0}; poll(&input, 1, 0) <= 0)
            return 0;

        const auto leftOver = bytes.size();
        bytes.resize(frames.size_bytes());
        const auto numRead = read(STDIN_FILENO, bytes.data() + leftOver, bytes.size() - leftOver);

        if (numRead < 0)
            throw Failure("The standard input cannot be read.");

        if (numRead == 0)
            return std::nullopt;

        // With frames of 8 bytes, 3 left over and 12 read make 15: one frame goes out and 7 bytes
        // stay.
        bytes.resize(leftOver + static_cast<size_t>(numRead));
        const auto count = bytes.size() / sizeof(Frame);
        std::memcpy(frames.data(), bytes.data(), count * sizeof(Frame));
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count * sizeof(Frame)));
        return count;
    };
}

void writeToStandardOutput(std::span<const Frame> frames)
{
    for (auto bytes = std::as_bytes(frames); !bytes.empty();)
    {
        const auto numWritten = write(STDOUT_FILENO, bytes.data(), bytes.size());
        // Comes before the check of the result, so that an interruption is not reported as a
        // failed write.
        throwIfInterrupted();

        if (numWritten < 0)
            throw Failure("The standard output cannot be written.");

        // A pipe may take only a part, so the loop goes on with the rest.
        bytes = bytes.subspan(static_cast<size_t>(numWritten));
    }
}

Sink makeLiveOutputSink(int sampleRate)
{
    constexpr double maxBacklogSeconds = 0.06;

    // At 48000 frames a second this is 0.06 * 48000 * 8 = 23040 bytes.
    return [maxBacklog = maxBacklogSeconds * sampleRate * sizeof(Frame),
            isSkipping = false](std::span<const Frame> frames) mutable
    {
        int unreadBytes = 0;
        ioctl(STDOUT_FILENO, FIONREAD, &unreadBytes);
        // Skipping starts above the limit but ends only at an empty pipe; a single threshold would
        // make many small gaps.
        isSkipping = unreadBytes > (isSkipping ? 0.0 : maxBacklog);

        if (!isSkipping)
            writeToStandardOutput(frames);
    };
}
} // namespace ostrel::tools
