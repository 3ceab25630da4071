#pragma once

#include "platform/NamedMutex.h"

#include <mutex>

namespace ostrel
{
/** While it lives, no other thread, instance or process of this user swaps a folder of the user tree or rewrites one
    of its shared files. Held briefly, and never while waiting for the network. Not re-entrant. */
class UserTreeLock
{
public:
    /** Waits for its turn, but goes ahead after a few seconds: a suspended process must not hang a host. */
    UserTreeLock();

private:
    platform::NamedMutex mutex;
    std::unique_lock<platform::NamedMutex> hold{mutex, std::defer_lock};
};
} // namespace ostrel
