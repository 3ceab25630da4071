#pragma once

#include "platform/Folders.h"

#include <string>

#include <windows.h>

namespace ostrel::platform
{
inline std::wstring toGlobalName(const std::string& name)
{
    return L"Global\\" + pathFromUtf8(name).wstring();
}

/** Security attributes without an access list, which admit every account, for a handle that is not inherited. */
class OpenToEveryAccount
{
public:
    OpenToEveryAccount()
    {
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE);
    }

    SECURITY_ATTRIBUTES* get() noexcept { return &attributes; }

private:
    SECURITY_DESCRIPTOR descriptor{};
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), &descriptor, FALSE};
};

inline HANDLE toHandle(std::intptr_t handle) noexcept
{
    return reinterpret_cast<HANDLE>(handle);
}
} // namespace ostrel::platform
