#include "platform/ModulePin.h"

#include <system_error>

#include <dlfcn.h>
#include <link.h>

namespace ostrel::platform
{
namespace
{
const char anchor = 0;
}

void pinThisModule()
{
    // This finds nothing in a program, which needs no pin.
    if (Dl_info info{}; dladdr(&anchor, &info) != 0)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::filesystem::path getThisModuleFile()
{
    Dl_info info{};
    link_map* map = nullptr;

    if (dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr)
        return {};

    // The program itself has no name in the loader's list; the system knows its file.
    std::error_code error;
    const auto file = std::filesystem::canonical(
        map->l_name[0] == 0 ? std::filesystem::path("/proc/self/exe") : std::filesystem::path(map->l_name), error);
    return error ? std::filesystem::path() : file;
}

std::filesystem::path getProgramBesideThisModule(std::string_view name)
{
    const auto module = getThisModuleFile();
    return module.empty() ? module : module.parent_path() / name;
}
} // namespace ostrel::platform
