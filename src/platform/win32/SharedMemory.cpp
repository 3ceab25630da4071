/*
 * Opens a named mapping, or creates it if it cannot be opened, and maps it into this process.
 * status tells which of the two happened, and error holds the system's code after a failure.
 */
#include "platform/SharedMemory.h"

#include "platform/win32/GlobalObject.h"

namespace ostrel::platform
{
SharedMemory::SharedMemory(const std::string& name, std::size_t sizeInBytes) : size(sizeInBytes)
{
    // Opening comes first: only a privileged account may create a global mapping, but any may open one.
    const auto globalName = toGlobalName(name);
    auto mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, globalName.c_str());
    bool isNew = false;
    if (mapping == nullptr)
    {
        OpenToEveryAccount security;
        mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, security.get(), PAGE_READWRITE, 0, static_cast<DWORD>(size),
                                     globalName.c_str());
        // Read at once, as later calls may change it. It matters on success too:
        // ERROR_ALREADY_EXISTS means that another process made the mapping after the attempt to
        // open it, so this one is not new.
        const auto outcome = GetLastError();
        if (mapping == nullptr)
        {
            error = static_cast<int>(outcome);
            return;
        }
        isNew = outcome != ERROR_ALREADY_EXISTS;
    }

    // Stored before mapping the view, so the destructor closes it even if that fails.
    handle = reinterpret_cast<std::intptr_t>(mapping);
    data = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (data == nullptr)
    {
        error = static_cast<int>(GetLastError());
        status = Status::MapFailed;
        return;
    }

    status = isNew ? Status::Created : Status::Opened;
}

SharedMemory::~SharedMemory()
{
    if (data != nullptr)
        UnmapViewOfFile(data);
    if (handle != 0)
        CloseHandle(toHandle(handle));
}

void SharedMemory::remove(const std::string&) {}
} // namespace ostrel::platform
