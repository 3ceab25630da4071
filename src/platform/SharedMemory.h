#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrel::platform
{
/** A named block of memory that other processes map too.

    On POSIX the block is the user's own, mode 0600, and stays until it is removed. On Windows it lies in the global
    namespace and is open to every account, because the audio engine runs under another one.
*/
class SharedMemory
{
public:
    enum class Status
    {
        Created,
        Opened,
        CreateFailed, ///< Also for a block of another size or owner.
        MapFailed
    };

    /** Opens the block, or creates it filled with zeros, and maps it. */
    SharedMemory(const std::string& name, std::size_t sizeInBytes);
    ~SharedMemory();

    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    Status getStatus() const noexcept { return status; }

    /** The system's code of the failure, or 0. */
    int getError() const noexcept { return error; }

    /** Null after a failure. */
    void* getData() const noexcept { return data; }

    std::size_t getSize() const noexcept { return size; }

    /** Frees the name; those who have the block keep it. Windows does this by itself when the last of them lets go. */
    static void remove(const std::string& name);

private:
    Status status = Status::CreateFailed;
    int error = 0;
    std::intptr_t handle = 0;
    void* data = nullptr;
    std::size_t size;
};
} // namespace ostrel::platform
