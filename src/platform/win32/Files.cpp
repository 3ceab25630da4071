#include "platform/Files.h"

#include <windows.h>

#include <sddl.h>

namespace ostrel::platform
{
WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    // Full access for the owner, and nothing inherited from the folder.
    constexpr auto ownerOnly = L"D:P(A;;FA;;;OW)";

    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    if (access == FileAccess::OwnerOnly
        && !ConvertStringSecurityDescriptorToSecurityDescriptorW(ownerOnly, SDDL_REVISION_1,
                                                                 &security.lpSecurityDescriptor, nullptr))
        return WriteOutcome::NotCreated;

    const auto handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(security.lpSecurityDescriptor);
    if (handle == INVALID_HANDLE_VALUE)
        return WriteOutcome::NotCreated;

    DWORD written = 0;
    const bool flushed = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
                         && written == bytes.size() && FlushFileBuffers(handle);
    const bool closed = CloseHandle(handle);
    return flushed && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    // A file cannot be replaced while another process reads it, which is over in a moment.
    constexpr int attempts = 5;
    constexpr DWORD pauseInMs = 100;

    for (int attempt = 1;; ++attempt)
    {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt == attempts)
            return false;
        Sleep(pauseInMs);
    }
}
} // namespace ostrel::platform
