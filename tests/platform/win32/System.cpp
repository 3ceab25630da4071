/*
 * Keeps installation values in the machine's registry, and runs this program a second time beside
 * a function, ending it once the function returns.
 */
#include "tests/platform/System.h"

#include "platform/Folders.h"

#include <array>

#include <windows.h>

namespace ostrel::test
{
void install(platform::InstallationValue value, const std::optional<std::string>& text)
{
    constexpr auto key = L"Software\\OSTREL\\Ambirex 2";
    const auto name = platform::pathFromUtf8(getNames(value).registryValue).wstring();
    const auto data = platform::pathFromUtf8(text.value_or("")).wstring();

    // The size is in bytes and includes the terminating null: three characters take (3 + 1) * 2 =
    // 8 bytes.
    if (text)
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, name.c_str(), REG_SZ, data.c_str(),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key, name.c_str());
}

void runOtherProcessUntil(const std::string& task, const std::string& name, const std::function<void()>& function)
{
    std::array<char, MAX_PATH> program{};
    GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    // The first word fills the place of the program's name, so main sees the task as argv[1] and
    // the name as argv[2].
    auto command = "other " + task + " " + name;

    STARTUPINFOA startUp{.cb = sizeof(STARTUPINFOA)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.data(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startUp,
                        &process))
        throw std::runtime_error("CreateProcess failed");

    function();
    TerminateProcess(process.hProcess, 1);
    // TerminateProcess only starts the end; after this wait the process is gone and has let go of
    // what it held.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
} // namespace ostrel::test
