/*
 * Finds the module that contains this code by the address of a constant in it, to keep it loaded
 * or to locate its file and programs beside it.
 */
#include "platform/ModulePin.h"

#include <string>

#include <windows.h>

namespace ostrel::platform
{
namespace
{
const wchar_t anchor = 0;
}

void pinThisModule()
{
    HMODULE module = nullptr;
    // A pinned module stays loaded until the process ends, however often it is freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, &anchor, &module);
}

std::filesystem::path getThisModuleFile()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            &anchor, &module))
        return {};

    std::wstring name(MAX_PATH, L'\0');
    for (;;)
    {
        const auto length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that does not fit is cut and gives the full buffer size, so the buffer doubles,
        // from 260 to 520.
        if (length < name.size())
            return std::filesystem::path(name.substr(0, length));
        name.resize(2 * name.size());
    }
}

std::filesystem::path getProgramBesideThisModule(std::string_view name)
{
    const auto module = getThisModuleFile();
    return module.empty() ? module : module.parent_path() / (std::string(name) + ".exe");
}
} // namespace ostrel::platform
