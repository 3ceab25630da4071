#include "platform/SharedMemory.h"

#include "platform/posix/SharedObject.h"

namespace ostrel::platform
{
SharedMemory::SharedMemory(const std::string& name, std::size_t sizeInBytes)
    : handle(openOwnObject(name)), size(sizeInBytes)
{
    const auto descriptor = static_cast<int>(handle);
    if (descriptor < 0)
    {
        error = errno;
        return;
    }

    // Reserving the pages now turns a full memory file system into an error here, not a signal on the audio thread.
    const auto wanted = static_cast<off_t>(size);
    const auto found = lseek(descriptor, 0, SEEK_END);
    error = found == 0 || found == wanted ? posix_fallocate(descriptor, 0, wanted) : EINVAL;
    if (error != 0)
        return;

    auto* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, descriptor, 0);
    if (view == MAP_FAILED)
    {
        error = errno;
        status = Status::MapFailed;
        return;
    }

    data = view;
    status = found == 0 ? Status::Created : Status::Opened;
}

SharedMemory::~SharedMemory()
{
    if (data != nullptr)
        munmap(data, size);
    if (handle >= 0)
        close(static_cast<int>(handle));
}

void SharedMemory::remove(const std::string& name)
{
    shm_unlink(toObjectName(name).c_str());
}
} // namespace ostrel::platform
