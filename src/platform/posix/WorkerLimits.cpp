#include "platform/WorkerLimits.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define AMBIREX_CAPS_THE_HEAP 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#else
#define AMBIREX_CAPS_THE_HEAP 0
#endif

namespace ostrel::platform
{
namespace
{
/** How a process that ran out of its memory ends, as the system ends one that ran out of CPU time. */
constexpr int overBudget = 125;

#if AMBIREX_CAPS_THE_HEAP
std::atomic<std::ptrdiff_t> heapTaken{0};
std::ptrdiff_t heapCap = 0;

void countAllocation(const volatile void*, std::size_t bytes)
{
    if (heapTaken.fetch_add(static_cast<std::ptrdiff_t>(bytes), std::memory_order_relaxed)
            + static_cast<std::ptrdiff_t>(bytes)
        > heapCap)
        _exit(overBudget);
}

void countRelease(const volatile void* pointer)
{
    if (pointer != nullptr)
        heapTaken.fetch_sub(static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(pointer)),
                            std::memory_order_relaxed);
}
#else
/** The bytes of address space that this process has mapped now. */
std::size_t getAddressSpace()
{
    std::size_t pages = 0;
    if (auto* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif
} // namespace

bool endWithParent(std::string_view parent)
{
    long id = 0;
    if (std::from_chars(parent.data(), parent.data() + parent.size(), id).ec != std::errc())
        return false;

    // A process that is not dumpable leaves no core file, whatever the system's settings say.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || prctl(PR_SET_DUMPABLE, 0) != 0)
        return false;

    // The parent may have gone before the request above was made.
    return getppid() == static_cast<pid_t>(id);
}

bool capMemory(std::size_t bytes)
{
#if AMBIREX_CAPS_THE_HEAP
    heapCap = static_cast<std::ptrdiff_t>(bytes);
    return __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease) != 0;
#else
    const auto now = getAddressSpace();
    if (now == 0)
        return false;

    const rlimit cap{now + bytes, now + bytes};
    return setrlimit(RLIMIT_AS, &cap) == 0;
#endif
}

bool startCpuBudget(std::chrono::milliseconds budget)
{
    // The system's default for this signal ends the process, with no core file and nothing run in it.
    std::signal(SIGPROF, SIG_DFL);
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(budget).count();
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(microseconds / 1'000'000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(microseconds % 1'000'000);
    return setitimer(ITIMER_PROF, &timer, nullptr) == 0;
}

void endCpuBudget()
{
    const itimerval none{};
    setitimer(ITIMER_PROF, &none, nullptr);
}

bool readStandardInput(std::span<std::byte> bytes)
{
    while (!bytes.empty())
    {
        const auto count = read(STDIN_FILENO, bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool writeStandardOutput(std::span<const std::byte> bytes)
{
    // A reader that has gone ends this process through the signal, which is as good as the failure.
    while (!bytes.empty())
    {
        const auto count = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}
} // namespace ostrel::platform
