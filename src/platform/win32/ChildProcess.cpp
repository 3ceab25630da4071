/*
 * Runs a helper program whose standard input and output are one end of a named pipe, and talks to
 * it over the other end. start makes the pipe, the events and the job, launches the program
 * suspended, puts it in the job and then lets it run. send and receive cut their spans into
 * pieces, which transfer moves one by one under the same deadline and stop token; lend passes
 * memory by sending a handle over that channel. The transfers share the two events in Parts, so an
 * object can carry one transfer at a time.
 */
#include "platform/ChildProcess.h"

#include "platform/LentMemory.h"

#include <atomic>
#include <cstdint>
#include <string>

#include <windows.h>

namespace ostrel::platform
{
/** The process, the job that ends it with this process, this end of the channel, and an event that a stop sets. */
struct ChildProcess::Parts
{
    HANDLE process = nullptr;
    HANDLE job = nullptr;
    HANDLE channel = INVALID_HANDLE_VALUE;
    HANDLE io = nullptr;
    HANDLE wake = nullptr;
    DWORD id = 0;

    // Also cleans up after a start that gave up halfway, so each handle is tested against its own
    // empty value: INVALID_HANDLE_VALUE for the pipe, null for the others.
    ~Parts()
    {
        if (process != nullptr)
        {
            TerminateProcess(process, 1);
            // TerminateProcess does not wait for the end; after this wait the program is really
            // gone.
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }

        for (const auto handle : {job, io, wake})
            if (handle != nullptr)
                CloseHandle(handle);
        if (channel != INVALID_HANDLE_VALUE)
            CloseHandle(channel);
    }
};

namespace
{
using Outcome = ChildProcess::Outcome;

std::wstring widen(const std::string& text)
{
    // The first call counts the wide characters, the second writes them. The length is passed in,
    // so no terminator is counted.
    std::wstring wide(static_cast<std::size_t>(
                          MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

/** One argument, quoted as the runtime's parser of command lines reads it back. */
void appendArgument(std::wstring& line, const std::wstring& argument)
{
    line += L" \"";
    std::size_t slashes = 0;
    for (const auto c : argument)
    {
        if (c == L'\\')
        {
            ++slashes;
            continue;
        }
        // What a run of backslashes means depends on what follows it. Before a quote they are
        // doubled, plus one for the quote itself: one backslash and a quote become three and a
        // quote. Before any other character they stay as they are.
        line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        line += c;
        slashes = 0;
    }
    line.append(2 * slashes, L'\\');
    line += L'"';
}

/** Reads or writes one piece through the overlapped channel, until the deadline or a stop. */
Outcome transfer(ChildProcess::Parts& parts, bool reading, void* data, DWORD size, DWORD& moved,
                 ChildProcess::Clock::time_point deadline, const std::stop_token& stop)
{
    // If the stop was requested earlier, the callback runs right here and no transfer starts.
    // Nothing resets the wake event, so a stop also holds for later transfers that have to wait.
    const std::stop_callback wakeUp(stop, [&parts] { SetEvent(parts.wake); });
    if (stop.stop_requested())
        return Outcome::stopped;

    OVERLAPPED overlapped{};
    overlapped.hEvent = parts.io;
    ResetEvent(parts.io);

    const auto started = reading ? ReadFile(parts.channel, data, size, nullptr, &overlapped)
                                 : WriteFile(parts.channel, data, size, nullptr, &overlapped);
    // ERROR_IO_PENDING is the normal case, a transfer still under way. Other errors, such as a
    // broken pipe, count as the program's end.
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return Outcome::ended;

    // Rounded up, so 0.3 ms left waits 1 ms and not 0. A deadline already past gives a wait of 0,
    // which still picks up a transfer that has finished.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now());
    const HANDLE waits[2] = {parts.io, parts.wake};
    const auto woken =
        WaitForMultipleObjects(2, waits, FALSE, static_cast<DWORD>(std::max<std::int64_t>(0, left.count())));

    if (woken != WAIT_OBJECT_0)
        CancelIoEx(parts.channel, &overlapped);

    // The cancellation is just a request, and the system may still use the buffer and the
    // OVERLAPPED on this stack, so TRUE waits until it has let go of both. Bytes that moved before
    // the cancellation took effect count as done and are not lost; the next piece then meets the
    // stop or the deadline.
    if (!GetOverlappedResult(parts.channel, &overlapped, &moved, TRUE) || moved == 0)
        return woken == WAIT_OBJECT_0 ? Outcome::ended : woken == WAIT_OBJECT_0 + 1 ? Outcome::stopped : Outcome::late;
    return Outcome::done;
}
} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments)
{
    // The process id tells apart the pipes of different processes, the serial those of one
    // process.
    static std::atomic<unsigned> serial{0};
    const auto name =
        L"\\\\.\\pipe\\ambirex-worker-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial++);

    auto parts = std::make_unique<Parts>();
    // FILE_FLAG_FIRST_PIPE_INSTANCE makes this fail if the name is already taken, instead of
    // joining another's pipe.
    parts->channel = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_REJECT_REMOTE_CLIENTS, 1, 1 << 16, 1 << 16, 0, nullptr);
    // Manual-reset, because transfer waits on it and GetOverlappedResult may then wait on it
    // again.
    parts->io = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    parts->wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    parts->job = CreateJobObjectW(nullptr, nullptr);
    if (parts->channel == INVALID_HANDLE_VALUE || parts->io == nullptr || parts->wake == nullptr
        || parts->job == nullptr)
        return nullptr;

    // Closing the job's last handle, as the system does when this process ends, ends the program too.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(parts->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Opening the name connects the pipe, so no ConnectNamedPipe is needed. Without
    // FILE_FLAG_OVERLAPPED the program can use this end with plain blocking reads and writes.
    const auto other =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &inherited, OPEN_EXISTING, 0, nullptr);
    if (other == INVALID_HANDLE_VALUE)
        return nullptr;

    // Only the channel and the standard error go across.
    HANDLE handles[2] = {other, GetStdHandle(STD_ERROR_HANDLE)};
    const DWORD handleCount = handles[1] != nullptr && handles[1] != INVALID_HANDLE_VALUE ? 2 : 1;
    SIZE_T attributeBytes = 0;
    // This call fails by design and gives the size that the list needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeBytes);
    std::string attributeList(attributeBytes, '\0');
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeList.data());
    InitializeProcThreadAttributeList(list, 1, 0, &attributeBytes);
    UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, handleCount * sizeof(HANDLE),
                              nullptr, nullptr);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = other;
    startup.StartupInfo.hStdOutput = other;
    startup.StartupInfo.hStdError = handleCount == 2 ? handles[1] : nullptr;
    startup.lpAttributeList = list;

    std::wstring line = L"\"" + program.wstring() + L"\"";
    for (const auto& argument : arguments)
        appendArgument(line, widen(argument));
    appendArgument(line, std::to_wstring(GetCurrentProcessId()));

    PROCESS_INFORMATION process{};
    // Suspended, so that the program is put in the job before it runs any code. Handle inheritance
    // must be on for the handle list to work, and CreateProcessW may write to the command line,
    // which is why it gets a mutable buffer.
    const auto started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                        nullptr, &startup.StartupInfo, &process);
    DeleteProcThreadAttributeList(list);
    // With this copy left open, the pipe would not break when the program ends, and a read would
    // wait for its deadline.
    CloseHandle(other);

    if (!started)
        return nullptr;

    // From here on, destroying Parts also ends the program.
    parts->process = process.hProcess;
    parts->id = process.dwProcessId;
    AssignProcessToJobObject(parts->job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    return std::unique_ptr<ChildProcess>(new ChildProcess(std::move(parts)));
}

ChildProcess::ChildProcess(std::unique_ptr<Parts> newParts) : parts(std::move(newParts)) {}

ChildProcess::~ChildProcess() = default;

ChildProcess::Outcome ChildProcess::send(std::span<const std::byte> bytes, Clock::time_point deadline,
                                         const std::stop_token& stop)
{
    while (!bytes.empty())
    {
        DWORD moved = 0;
        // Pieces of at most 1 MiB fit a DWORD; 3 MiB take three transfers or more. The deadline is
        // a point in time, so it bounds them all together.
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (const auto outcome =
                transfer(*parts, false, const_cast<std::byte*>(bytes.data()), size, moved, deadline, stop);
            outcome != Outcome::done)
            return outcome;
        // A transfer may move less than asked, but done means at least one byte, so the loop
        // always advances.
        bytes = bytes.subspan(moved);
    }
    return Outcome::done;
}

// Gives done once the whole span is filled; after another outcome its beginning may already be
// overwritten.
ChildProcess::Outcome ChildProcess::receive(std::span<std::byte> bytes, Clock::time_point deadline,
                                            const std::stop_token& stop)
{
    while (!bytes.empty())
    {
        DWORD moved = 0;
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (const auto outcome = transfer(*parts, true, bytes.data(), size, moved, deadline, stop);
            outcome != Outcome::done)
            return outcome;
        bytes = bytes.subspan(moved);
    }
    return Outcome::done;
}

ChildProcess::Outcome ChildProcess::lend(const LentMemory& memory, Clock::time_point deadline,
                                         const std::stop_token& stop)
{
    // A handle of the process's own, which it closes once it has mapped the section, or the system when it ends.
    HANDLE inProcess = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(memory.getHandle()), parts->process, &inProcess,
                         FILE_MAP_READ | FILE_MAP_WRITE, FALSE, 0))
        return Outcome::ended;

    // The handle is a number that has meaning in the program's handle table, not in this
    // process's.
    const BorrowedMemory::Word word{memory.getBytes().size(), reinterpret_cast<std::uintptr_t>(inProcess)};
    return send(std::as_bytes(std::span(&word, 1)), deadline, stop);
}

long ChildProcess::getId() const noexcept
{
    return static_cast<long>(parts->id);
}

bool isProcessRunning(long id)
{
    const auto process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr)
        return false;
    // A process handle becomes signalled when the process ends, so a wait of 0 that times out
    // means it still runs.
    const auto running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
} // namespace ostrel::platform
