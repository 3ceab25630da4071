/*
 * Runs a helper program as a child process and exchanges bytes with it over one socket pair, which
 * the child sees as its standard input and output. ChildProcess::start makes the pair, the wake
 * event and the child, and a Parts object owns all three until its destructor kills the child.
 * Sending, receiving and lending share one pattern: await blocks until the socket is ready, then
 * one call that does not block moves what it can, and the loop repeats. A deadline, a stop or the
 * child's end breaks this off, possibly with part of the bytes already moved.
 */
#include "platform/ChildProcess.h"

#include "platform/LentMemory.h"
#include "platform/posix/DescriptorMessage.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::platform
{
/** The process, its end of the channel, and an event that a stop sets, which wakes a wait at once. */
struct ChildProcess::Parts
{
    pid_t id = -1;
    int channel = -1;
    int wake = -1;

    ~Parts()
    {
        // The id is filled in last by start, so after a failed start it is still -1 and only the
        // descriptors are closed. Passing -1 to kill would signal every process that this user may
        // signal.
        if (id > 0)
        {
            kill(id, SIGKILL);
            // Until it is waited for, the killed child stays behind as a zombie. A signal may
            // interrupt the wait, hence the repeat.
            while (waitpid(id, nullptr, 0) < 0 && errno == EINTR)
            {}
        }

        for (const int descriptor : {channel, wake})
            if (descriptor >= 0)
                close(descriptor);
    }
};

namespace
{
using Outcome = ChildProcess::Outcome;

/** Waits until `events` can be done on the channel, or until the deadline or a stop. */
Outcome await(const ChildProcess::Parts& parts, short events, ChildProcess::Clock::time_point deadline,
              const std::stop_token& stop)
{
    // Runs at once on this thread if the stop has already been requested, else on the thread that
    // requests it. Its destructor waits for a call in progress, so `parts` is not touched after
    // await returns.
    const std::stop_callback wakeUp(stop,
                                    [&parts]
                                    {
                                        const std::uint64_t one = 1;
                                        [[maybe_unused]] const auto written = write(parts.wake, &one, sizeof one);
                                    });

    for (;;)
    {
        if (stop.stop_requested())
            return Outcome::stopped;

        // Rounded up, so that 0.4 ms left still polls for 1 ms; rounding down would give 0 and
        // report late too soon.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now());
        if (left.count() <= 0)
            return Outcome::late;

        pollfd waits[2] = {{parts.channel, events, 0}, {parts.wake, POLLIN, 0}};
        // A longer wait is cut to 60,000 ms to fit poll's int. When that runs out, count is 0 and
        // the loop looks at the clock again.
        const auto count = poll(waits, 2, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));

        if (count < 0 && errno != EINTR)
            return Outcome::ended;
        if (count > 0 && (waits[1].revents & POLLIN) != 0)
            return Outcome::stopped;
        // Also true for POLLHUP and POLLERR, which poll reports unasked. The send or recv that
        // follows then meets the failure and returns ended.
        if (count > 0 && waits[0].revents != 0)
            return Outcome::done;
    }
}
} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments)
{
    auto parts = std::make_unique<Parts>();
    int ends[2] = {-1, -1};

    // A socket rather than pipes, so that writing to a process that has ended fails rather than signals this one.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;

    parts->channel = ends[0];
    parts->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int other = ends[1];

    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // This process's id goes last, after the caller's arguments; the child needs it for
    // endWithParent.
    words.push_back(std::to_string(getpid()));
    // These pointers lead into `words`, which must not change until the spawn is done.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // Only the channel, as input and output, and the standard error go across.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Copies made by dup2 do not inherit close-on-exec, so these two survive the exec although
    // `other` does not.
    posix_spawn_file_actions_adddup2(&actions, other, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, other, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // Signals that a host blocks or ignores stay theirs: the program starts with the defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t id = -1;
    const auto failed =
        parts->wake < 0 || posix_spawn(&id, program.c_str(), &actions, &attributes, argv.data(), environ) != 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Done on success and on failure. If this process kept the child's end open, the channel would
    // not report its end once the child has gone, and receive would wait until its deadline.
    close(other);

    if (failed)
        return nullptr;

    parts->id = id;
    return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(parts)));
}

ChildProcess::ChildProcess(std::unique_ptr<Parts> newParts) : parts(std::move(newParts)) {}

ChildProcess::~ChildProcess() = default;

ChildProcess::Outcome ChildProcess::send(std::span<const std::byte> bytes, Clock::time_point deadline,
                                         const std::stop_token& stop)
{
    while (!bytes.empty())
    {
        if (const auto outcome = await(*parts, POLLOUT, deadline, stop); outcome != Outcome::done)
            return outcome;

        // A stream socket may take only a part: of 10 bytes it might accept 4, and the next pass
        // offers the other 6. EAGAIN and EINTR only lead back to await.
        const auto count = ::send(parts->channel, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (count < 0 && errno != EINTR && errno != EAGAIN)
            return Outcome::ended;
    }

    return Outcome::done;
}

ChildProcess::Outcome ChildProcess::receive(std::span<std::byte> bytes, Clock::time_point deadline,
                                            const std::stop_token& stop)
{
    while (!bytes.empty())
    {
        if (const auto outcome = await(*parts, POLLIN, deadline, stop); outcome != Outcome::done)
            return outcome;

        // A count of 0 means that the child's end is closed, so bytes still outstanding will not
        // come.
        const auto count = recv(parts->channel, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (count > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (count == 0 || (errno != EINTR && errno != EAGAIN))
            return Outcome::ended;
    }

    return Outcome::done;
}

ChildProcess::Outcome ChildProcess::lend(const LentMemory& memory, Clock::time_point deadline,
                                         const std::stop_token& stop)
{
    // The word goes with the descriptor in the socket's ancillary data; the system gives the process its own.
    BorrowedMemory::Word word{memory.getBytes().size(), 0};
    DescriptorMessage message(&word, sizeof word);
    message.setDescriptor(static_cast<int>(memory.getHandle()));

    for (;;)
    {
        if (const auto outcome = await(*parts, POLLOUT, deadline, stop); outcome != Outcome::done)
            return outcome;

        const auto count = sendmsg(parts->channel, message.get(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // The descriptor travels with the first bytes, so what is left of the word goes as plain
        // data: if 5 bytes went, send starts at byte 5. Repeating the message would pass a second
        // descriptor.
        if (count > 0)
            return send(std::as_bytes(std::span(&word, 1)).subspan(static_cast<std::size_t>(count)), deadline, stop);
        if (count < 0 && errno != EINTR && errno != EAGAIN)
            return Outcome::ended;
    }
}

long ChildProcess::getId() const noexcept
{
    return parts->id;
}

bool isProcessRunning(long id)
{
    // The state is the first field after the name, which ends with the last parenthesis.
    std::ifstream status("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(status, line))
        return false;

    // The name may itself contain parentheses: in "42 (a) b) S 1" the last one is at index 8 and
    // the state S at 10. Z is a process that has ended but was not waited for, X a dead one.
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
}
} // namespace ostrel::platform
