#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ostrel::platform
{
enum class FileAccess
{
    Default,
    OwnerOnly
};

enum class ReadOutcome
{
    Read,
    NotRegular, ///< Missing, or a folder, a pipe, a device or a socket in a file's place.
    TooLarge,
    NotRead
};

enum class WriteOutcome
{
    Written,
    NotCreated,
    NotWritten
};

/** Creates a file that does not exist yet, with its access set before the first byte, and flushes it to the disk. */
WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access);

/** Reads the whole of a regular file of at most `maxBytes` into `bytes`, which is left empty unless it is read. What
    the name opens is looked at before a byte is read, and the opening itself never waits: a pipe put in a file's place
    is refused, not waited on. Any thread. */
ReadOutcome readRegularFile(const std::filesystem::path& file, std::int64_t maxBytes, std::string& bytes);

/** Puts a file in the place of another in one step: a reader finds the old one or the new one, never neither. */
bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);
} // namespace ostrel::platform
