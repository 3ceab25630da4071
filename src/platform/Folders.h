#pragma once

#include <filesystem>
#include <string>

// The system's standard folders. Each is empty when the system names none, and none is created. Any thread.
namespace ostrel::platform
{
/** The user's documents. The product's own files go below getDocumentsFolder(), which an installation may move. */
std::filesystem::path getSystemDocumentsFolder();

std::filesystem::path getTemporaryFolder();

/** Where programs keep their data: on POSIX the "share" folder of the prefix that this binary lies in. */
std::filesystem::path getProgramFilesFolder();

inline std::filesystem::path pathFromUtf8(const std::string& text)
{
    return std::u8string(text.begin(), text.end());
}

inline std::string pathToUtf8(const std::filesystem::path& path)
{
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}
} // namespace ostrel::platform
