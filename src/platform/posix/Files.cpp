#include "platform/Files.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace ostrel::platform
{
WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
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

    const bool flushed = bytes.empty() && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    return flushed && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    return std::rename(source.c_str(), target.c_str()) == 0;
}
} // namespace ostrel::platform
