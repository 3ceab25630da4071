/*
 * Creates, reads and replaces whole files, and reports failures as outcomes. writeNewFile flushes
 * its bytes to the disk before it reports success, and replaceFile moves one file over another, so
 * a caller can write a new file first and then swap it in. readRegularFile keeps to its size limit
 * even if the file grows while it is read.
 */
#include "platform/Files.h"

#include <windows.h>

#include <algorithm>

#include <sddl.h>

namespace ostrel::platform
{
namespace
{
/** Full access for the user of this process, and nothing inherited from the folder. For LocalFree; null on failure. */
PSECURITY_DESCRIPTOR makeOwnerOnlyDescriptor()
{
    // TOKEN_USER holds just a pointer to the SID; the system writes the SID itself behind it, so
    // the buffer has room for the longest one.
    struct
    {
        TOKEN_USER token;
        BYTE sid[SECURITY_MAX_SID_SIZE];
    } user{};

    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;

    DWORD size = 0;
    wchar_t* sid = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetTokenInformation(token, TokenUser, &user, sizeof user, &size)
        && ConvertSidToStringSidW(user.token.User.Sid, &sid))
    {
        const auto text = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
        ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
    }

    // LocalFree accepts null, so this also serves when a call above failed.
    LocalFree(sid);
    CloseHandle(token);
    return descriptor;
}
} // namespace

WriteOutcome writeNewFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access)
{
    const bool isOwnerOnly = access == FileAccess::OwnerOnly;
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), isOwnerOnly ? makeOwnerOnlyDescriptor() : nullptr, FALSE};
    // Going on with a null descriptor would give the file default rights, so no file is made.
    if (isOwnerOnly && security.lpSecurityDescriptor == nullptr)
        return WriteOutcome::NotCreated;

    // CREATE_NEW fails if the file exists, so nothing is overwritten. The share mode of 0 keeps
    // others from opening it until it is closed.
    const auto handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(security.lpSecurityDescriptor);
    if (handle == INVALID_HANDLE_VALUE)
        return WriteOutcome::NotCreated;

    DWORD written = 0;
    // A size beyond a DWORD is cut by the cast; written then differs from it and the outcome is
    // NotWritten.
    const bool flushed = WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
                         && written == bytes.size() && FlushFileBuffers(handle);
    const bool closed = CloseHandle(handle);
    return flushed && closed ? WriteOutcome::Written : WriteOutcome::NotWritten;
}

ReadOutcome readRegularFile(const std::filesystem::path& file, std::int64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const auto handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
        const auto error = GetLastError();
        const auto attributes = GetFileAttributesW(file.c_str());
        const auto isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || isFolder ? ReadOutcome::NotRegular
                                                                                          : ReadOutcome::NotRead;
    }

    // A pipe or a device is no disk file.
    LARGE_INTEGER size{};
    auto outcome = ReadOutcome::Read;
    if (GetFileType(handle) != FILE_TYPE_DISK)
        outcome = ReadOutcome::NotRegular;
    else if (!GetFileSizeEx(handle, &size))
        outcome = ReadOutcome::NotRead;
    else if (size.QuadPart > maxBytes)
        outcome = ReadOutcome::TooLarge;

    // The spare byte lets the end be seen without growing the buffer: for 100 bytes it holds 101,
    // the first read can fill 100, and the next asks for 1 and gets 0.
    if (outcome == ReadOutcome::Read)
        bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);

    std::size_t filled = 0;
    while (outcome == ReadOutcome::Read)
    {
        if (filled == bytes.size())
        {
            // A full buffer means that the file has grown since its size was taken. With a limit
            // of 150, a buffer of 101 grows to 151, not 202; if that fills too, the file is over
            // the limit.
            if (static_cast<std::int64_t>(filled) > maxBytes)
            {
                outcome = ReadOutcome::TooLarge;
                break;
            }
            bytes.resize(std::min<std::size_t>(2 * filled, static_cast<std::size_t>(maxBytes) + 1));
        }

        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1 << 30));
        if (!ReadFile(handle, bytes.data() + filled, wanted, &count, nullptr))
            outcome = ReadOutcome::NotRead;
        else if (count == 0)
            break;
        filled += count;
    }

    CloseHandle(handle);
    bytes.resize(outcome == ReadOutcome::Read ? filled : 0);
    return outcome;
}

bool replaceFile(const std::filesystem::path& source, const std::filesystem::path& target)
{
    // A file cannot be replaced while another process reads it, which is over in a moment.
    constexpr int attempts = 5;
    constexpr DWORD pauseInMs = 100;

    for (int attempt = 1;; ++attempt)
    {
        // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of turning into a
        // copy.
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        // Tested before the pause, so five attempts have four pauses between them, about 400 ms in
        // all.
        if (attempt == attempts)
            return false;
        Sleep(pauseInMs);
    }
}
} // namespace ostrel::platform
