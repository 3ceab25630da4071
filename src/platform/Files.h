#pragma once

#include <filesystem>
#include <string_view>

namespace ostrel::platform
{
enum class FileAccess
{
    Default,
    OwnerOnly
};

enum class WriteOutcome
{
    Written,
    NotCreated,
    NotWritten
};

/** Creates a file that does not exist yet, with its access set before the first byte, and flushes it to the disk. */
WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access);

/** Puts a file in the place of another in one step: a reader finds the old one or the new one, never neither. */
bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);
} // namespace ostrel::platform
