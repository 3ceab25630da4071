#include "platform/ModulePin.h"

#include <windows.h>

namespace ostrel::platform
{
void pinThisModule()
{
    static const wchar_t anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, &anchor, &module);
}
} // namespace ostrel::platform
