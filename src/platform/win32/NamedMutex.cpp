/*
 * Wraps a mutex in the global namespace, shared by processes of different sessions and accounts.
 * Without a valid handle, locking does nothing and try_lock succeeds.
 */
#include "platform/NamedMutex.h"

#include "platform/win32/GlobalObject.h"

namespace ostrel::platform
{
NamedMutex::NamedMutex(const std::string& name)
{
    const auto globalName = toGlobalName(name);
    OpenToEveryAccount security;
    auto mutex = CreateMutexW(security.get(), FALSE, globalName.c_str());
    // Kept before OpenMutexW can overwrite it, so a double failure reports why the creation
    // failed.
    const auto creationError = GetLastError();

    // The APO may have created it with less than full access for this account.
    if (mutex == nullptr)
        mutex = OpenMutexW(SYNCHRONIZE, FALSE, globalName.c_str());
    if (mutex == nullptr)
        error = static_cast<int>(creationError);

    handle = reinterpret_cast<std::intptr_t>(mutex);
}

NamedMutex::~NamedMutex()
{
    if (isValid())
        CloseHandle(toHandle(handle));
}

void NamedMutex::lock() noexcept
{
    if (isValid())
        WaitForSingleObject(toHandle(handle), INFINITE);
}

bool NamedMutex::try_lock() noexcept
{
    // An abandoned mutex, whose owner ended while holding it, counts as taken, since the wait
    // passes on its ownership.
    return !isValid() || WaitForSingleObject(toHandle(handle), 0) != WAIT_TIMEOUT;
}

void NamedMutex::unlock() noexcept
{
    if (isValid())
        ReleaseMutex(toHandle(handle));
}

void NamedMutex::remove(const std::string&) {}
} // namespace ostrel::platform
