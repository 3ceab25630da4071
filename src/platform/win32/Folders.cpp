/*
 * Asks Windows for its standard folders; one that it cannot give comes back as an empty path.
 */
#include "platform/Folders.h"

#include <array>

#include <windows.h>

#include <shlobj.h>

namespace ostrel::platform
{
namespace
{
std::filesystem::path getShellFolder(int id)
{
    std::array<wchar_t, MAX_PATH> path{};
    return SHGetSpecialFolderPathW(nullptr, path.data(), id, FALSE) ? path.data() : L"";
}
} // namespace

std::filesystem::path getSystemDocumentsFolder()
{
    return getShellFolder(CSIDL_PERSONAL);
}

std::filesystem::path getTemporaryFolder()
{
    std::error_code error;
    // This overload reports failure through the error code instead of an exception.
    return std::filesystem::temp_directory_path(error);
}

std::filesystem::path getProgramFilesFolder()
{
    return getShellFolder(CSIDL_PROGRAM_FILES);
}
} // namespace ostrel::platform
