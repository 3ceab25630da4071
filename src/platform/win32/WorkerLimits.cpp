#include "platform/WorkerLimits.h"

#include <charconv>
#include <cstdint>

#include <psapi.h>
#include <windows.h>

namespace ostrel::platform
{
namespace
{
/** The job that this process puts itself in, whose limits the system enforces: memory, and CPU time while a budget
    runs. */
struct OwnJob
{
    HANDLE job = nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};

    bool apply()
    {
        if (job == nullptr)
        {
            job = CreateJobObjectW(nullptr, nullptr);
            if (job == nullptr || !AssignProcessToJobObject(job, GetCurrentProcess()))
                return false;
        }
        return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) != 0;
    }
};

OwnJob& getOwnJob()
{
    static OwnJob own;
    return own;
}

std::int64_t getUserTime()
{
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(user.dwHighDateTime) << 32) | user.dwLowDateTime);
}
} // namespace

bool endWithParent(std::string_view parent)
{
    unsigned long id = 0;
    if (std::from_chars(parent.data(), parent.data() + parent.size(), id).ec != std::errc())
        return false;

    // No dialog of a crash waits for a click that nobody gives. The parent's job ends this process when it goes.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const auto process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr)
        return false;
    const auto running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

bool capMemory(std::size_t bytes)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return false;

    auto& own = getOwnJob();
    own.limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    own.limits.ProcessMemoryLimit = counters.PagefileUsage + bytes;
    return own.apply();
}

bool startCpuBudget(std::chrono::milliseconds budget)
{
    // The limit counts from the process's start, in units of 100 ns.
    auto& own = getOwnJob();
    own.limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_TIME;
    own.limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = getUserTime() + budget.count() * 10'000;
    return own.apply();
}

void endCpuBudget()
{
    auto& own = getOwnJob();
    own.limits.BasicLimitInformation.LimitFlags &= ~static_cast<DWORD>(JOB_OBJECT_LIMIT_PROCESS_TIME);
    own.apply();
}

bool readStandardInput(std::span<std::byte> bytes)
{
    const auto input = GetStdHandle(STD_INPUT_HANDLE);
    while (!bytes.empty())
    {
        DWORD count = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!ReadFile(input, bytes.data(), size, &count, nullptr) || count == 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool writeStandardOutput(std::span<const std::byte> bytes)
{
    const auto output = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!bytes.empty())
    {
        DWORD count = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(output, bytes.data(), size, &count, nullptr) || count == 0)
            return false;
        bytes = bytes.subspan(count);
    }
    return true;
}
} // namespace ostrel::platform
