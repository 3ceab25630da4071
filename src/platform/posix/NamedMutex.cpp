#include "platform/NamedMutex.h"

#include "platform/posix/SharedObject.h"

#include <sys/file.h>

// A file lock on an empty shared-memory object: the kernel releases it when its holder dies, however that happens.
namespace ostrel::platform
{
NamedMutex::NamedMutex(const std::string& name) : handle(openOwnObject(name))
{
    if (handle < 0)
        error = errno;
}

NamedMutex::~NamedMutex()
{
    if (isValid())
        close(static_cast<int>(handle));
}

void NamedMutex::lock() noexcept
{
    while (isValid() && flock(static_cast<int>(handle), LOCK_EX) != 0 && errno == EINTR)
        continue;
}

bool NamedMutex::try_lock() noexcept
{
    return !isValid() || flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0;
}

void NamedMutex::unlock() noexcept
{
    if (isValid())
        flock(static_cast<int>(handle), LOCK_UN);
}

void NamedMutex::remove(const std::string& name)
{
    shm_unlink(toObjectName(name).c_str());
}
} // namespace ostrel::platform
