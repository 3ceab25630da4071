#pragma once

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel::platform
{
inline std::string toObjectName(const std::string& name)
{
    return name.starts_with('/') ? name : '/' + name;
}

/** Opens or creates a shared-memory object that is this user's alone. Gives its descriptor, or -1 and errno. */
inline int openOwnObject(const std::string& name)
{
    constexpr mode_t ownerOnly = 0600;

    const int descriptor = shm_open(toObjectName(name).c_str(), O_RDWR | O_CREAT, ownerOnly);
    if (descriptor < 0)
        return -1;

    struct stat facts = {};
    if (fstat(descriptor, &facts) == 0 && facts.st_uid == geteuid() && fchmod(descriptor, ownerOnly) == 0)
        return descriptor;

    close(descriptor);
    errno = EACCES;
    return -1;
}
} // namespace ostrel::platform
