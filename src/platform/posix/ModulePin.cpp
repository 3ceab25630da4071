#include "platform/ModulePin.h"

#include <dlfcn.h>

namespace ostrel::platform
{
void pinThisModule()
{
    static const char anchor = 0;

    // This finds nothing in a program, which needs no pin.
    if (Dl_info info{}; dladdr(&anchor, &info) != 0)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace ostrel::platform
