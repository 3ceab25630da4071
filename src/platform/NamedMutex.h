#pragma once

#include <cstdint>
#include <string>

namespace ostrel::platform
{
/** A mutex between processes, for std::scoped_lock. A holder that is killed lets go of it.

    Each object serves one thread at a time. Access is as for SharedMemory.
*/
class NamedMutex
{
public:
    /** Opens or creates the mutex. One that could not be had locks nothing. */
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();

    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool isValid() const noexcept { return error == 0; }

    /** The system's code of the failure, or 0. */
    int getError() const noexcept { return error; }

    void lock() noexcept;
    bool try_lock() noexcept;
    void unlock() noexcept;

    /** Frees the name, as SharedMemory::remove does. */
    static void remove(const std::string& name);

private:
    int error = 0;
    std::intptr_t handle = 0;
};
} // namespace ostrel::platform
