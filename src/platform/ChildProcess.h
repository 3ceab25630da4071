#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrel::platform
{
class LentMemory;

/** A program of the product's own that works for this process, reached through one two-way channel that is its
    standard input and output. It inherits no handle of this process but the standard error, so that a host's files and
    sockets stay the host's, and it starts with the default handling of every signal. It is killed when this object
    goes, and by the system when this process ends in any way, also when it is killed, provided that the program calls
    endWithParent (see WorkerLimits.h) first; on POSIX, also when the thread that started it ends. One thread at a
    time.
*/
class ChildProcess
{
public:
    using Clock = std::chrono::steady_clock;

    /** Starts `program` with `arguments` after its name, and the system's id of this process as the last one; null
        when it cannot be started. */
    static std::unique_ptr<ChildProcess> start(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments);

    /** Kills the process if it still runs, and collects it: a killed process ends at once. */
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    enum class Outcome
    {
        done,
        ended,   ///< The process has closed its side or has ended.
        late,    ///< The deadline came first.
        stopped, ///< A stop was asked for first.
    };

    /** Writes all of `bytes`, unless the process ends, the deadline comes, or `stop` is asked for. Returns at once once
        a stop is asked for, from any thread. */
    Outcome send(std::span<const std::byte> bytes, Clock::time_point deadline, const std::stop_token& stop);

    /** Fills all of `bytes` from what the process writes, on the same terms as send(). */
    Outcome receive(std::span<std::byte> bytes, Clock::time_point deadline, const std::stop_token& stop);

    /** Lends `memory` to the process, which takes it with BorrowedMemory::receive where it expects it. The block stays
        the process's until it ends, also when this one lets it go. On the same terms as send(). */
    Outcome lend(const LentMemory& memory, Clock::time_point deadline, const std::stop_token& stop);

    /** The system's id of the process. */
    long getId() const noexcept;

    struct Parts;

private:
    explicit ChildProcess(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts;
};

/** Whether a process of this id is there now, neither ended nor a zombie awaiting collection. Any thread. */
bool isProcessRunning(long id);
} // namespace ostrel::platform
