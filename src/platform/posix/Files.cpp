/*
 * Writes, reads and replaces whole files through POSIX calls and reports failures as outcomes. A
 * caller can write a new file beside an old one and then rename it over the old one, so that
 * readers see either version in full.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::platform
{
WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // O_EXCL makes this fail if the name is taken, even by a dangling link. The process's umask
    // may narrow the mode further.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0)
        return WriteOutcome::NotCreated;

    while (!bytes.empty())
    {
        const auto written = write(descriptor, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0 || errno != EINTR)
            break;
    }

    // Flushed only if every byte was written, but closed in any case. After NotWritten a partial
    // file may remain under the name.
    const bool flushed = bytes.empty() && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    return flushed && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

ReadOutcome readRegularFile(const std::filesystem::path& file, std::int64_t maxBytes, std::string& bytes)
{
    bytes.clear();

    // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file ignores the flag.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return errno == ENOENT ? ReadOutcome::NotRegular : ReadOutcome::NotRead;

    struct stat status
    {};
    auto outcome = ReadOutcome::Read;
    // Asked of the open descriptor rather than the path, so the answer holds for the very file
    // that is read below.
    if (fstat(descriptor, &status) != 0)
        outcome = ReadOutcome::NotRead;
    else if (!S_ISREG(status.st_mode))
        outcome = ReadOutcome::NotRegular;
    else if (status.st_size > maxBytes)
        outcome = ReadOutcome::TooLarge;

    // Up to one byte past the bound, since the file may grow while it is read.
    if (outcome == ReadOutcome::Read)
        bytes.resize(static_cast<std::size_t>(status.st_size) + 1);

    std::size_t filled = 0;
    while (outcome == ReadOutcome::Read)
    {
        // With a size of 10 and a bound of 12 the buffer starts at 11 bytes, and the spare byte
        // lets the last read return 0 without growing. If the file grew, 11 becomes min(22, 13) =
        // 13; filling that passes 12 and gives TooLarge.
        if (filled == bytes.size())
        {
            if (std::cmp_greater(filled, maxBytes))
            {
                outcome = ReadOutcome::TooLarge;
                break;
            }
            bytes.resize(std::min<std::size_t>(2 * filled, static_cast<std::size_t>(maxBytes) + 1));
        }

        const auto count = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (count == 0)
            break;
        else if (errno != EINTR)
            outcome = ReadOutcome::NotRead;
    }

    close(descriptor);
    bytes.resize(outcome == ReadOutcome::Read ? filled : 0);
    return outcome;
}

bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    // Takes the place of an existing target in one step, but fails if the two lie on different
    // file systems.
    return std::rename(source.c_str(), target.c_str()) == 0;
}
} // namespace ostrel::platform
