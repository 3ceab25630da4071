#include "platform/WorkerLimits.h"

#include "platform/ChildProcess.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <thread>

#include <windows.h>

#include <psapi.h>

namespace ostrel::platform
{
namespace
{
/** How a process that ran out of its budget ends. */
constexpr UINT overBudget = 125;

/** The limits in force, which the system enforces through a job that this process puts itself in. A watch of its own
    enforces them too, each millisecond, where a job's limits are not kept, as under Wine. */
struct Budget
{
    HANDLE job = nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    std::atomic<std::uint64_t> commitCap{0};
    std::atomic<std::int64_t> cpuEnd{0}; ///< In units of 100 ns of this process's CPU time; 0 for none.
    std::jthread watch;

    bool apply()
    {
        if (job == nullptr)
        {
            job = CreateJobObjectW(nullptr, nullptr);
            if (job == nullptr || !AssignProcessToJobObject(job, GetCurrentProcess()))
                return false;
        }

        if (!watch.joinable())
            watch = std::jthread([this](const std::stop_token& stop) { run(stop); });

        return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) != 0;
    }

    void run(const std::stop_token& stop)
    {
        while (!stop.stop_requested())
        {
            const auto end = cpuEnd.load();
            const auto cap = commitCap.load();
            if ((end != 0 && getCpuTime() > end) || (cap != 0 && getCommit() > cap))
                TerminateProcess(GetCurrentProcess(), overBudget);
            Sleep(1);
        }
    }

    static std::int64_t getCpuTime()
    {
        FILETIME created{}, ended{}, kernel{}, user{};
        GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
        const auto count = [](FILETIME time) {
            return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32)
                                             | time.dwLowDateTime);
        };
        return count(kernel) + count(user);
    }

    static std::uint64_t getCommit()
    {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.PagefileUsage : 0;
    }
};

Budget& getBudget()
{
    static Budget budget;
    return budget;
}
} // namespace

bool endWithParent(std::string_view parent)
{
    unsigned long id = 0;
    if (std::from_chars(parent.data(), parent.data() + parent.size(), id).ec != std::errc())
        return false;

    // No dialog of a crash waits for a click that nobody gives. The parent's job ends this process when it goes.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    return isProcessRunning(static_cast<long>(id));
}

bool capMemory(std::size_t bytes)
{
    const auto now = Budget::getCommit();
    if (now == 0)
        return false;

    auto& budget = getBudget();
    budget.limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    budget.limits.ProcessMemoryLimit = now + bytes;
    budget.commitCap = now + bytes;
    return budget.apply();
}

bool startCpuBudget(std::chrono::milliseconds budgetTime)
{
    // The job's limit counts user time from the process's start, in units of 100 ns.
    auto& budget = getBudget();
    const auto units = budgetTime.count() * 10'000;
    FILETIME created{}, ended{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto userNow =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(user.dwHighDateTime) << 32) | user.dwLowDateTime);

    budget.limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_TIME;
    budget.limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = userNow + units;
    budget.cpuEnd = Budget::getCpuTime() + units;
    return budget.apply();
}

void endCpuBudget()
{
    auto& budget = getBudget();
    budget.cpuEnd = 0;
    budget.limits.BasicLimitInformation.LimitFlags &= ~static_cast<DWORD>(JOB_OBJECT_LIMIT_PROCESS_TIME);
    budget.apply();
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
