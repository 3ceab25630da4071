/*
 * Reads installation values from the registry key named after the maker and the product, as text,
 * and supplies the default folders and shared object names.
 */
#include "platform/InstallationValues.h"

#include "constants/Product.h"
#include "platform/Folders.h"
#include "platform/SystemDefaults.h"

#include <cstring>

#include <windows.h>

namespace fs = std::filesystem;

namespace ostrel::platform
{
std::optional<std::string> readInstallationValue(InstallationValue value)
{
    const auto key = fs::path("Software") / Product::maker / Product::name;
    const fs::path name = getNames(value).registryValue;

    // As long as the longest path.
    std::vector<wchar_t> data(32768);
    // In bytes, not characters: 65536 for the 32768 here.
    auto size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    DWORD type = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_DWORD, &type,
                     data.data(), &size)
        != ERROR_SUCCESS)
        return std::nullopt;

    // The flags above admit just two types, so what is not a number is a string, which
    // RegGetValueW leaves terminated.
    if (type != REG_DWORD)
        return pathToUtf8(data.data());

    // Signed, so a stored 0xFFFFFFFF is given as "-1".
    std::int32_t number = 0;
    std::memcpy(&number, data.data(), sizeof number);
    return std::to_string(number);
}

fs::path defaults::installFolder()
{
    return getProgramFilesFolder() / Product::maker / Product::name;
}

fs::path defaults::apoLogFolder()
{
    return L"C:\\temp\\logs";
}

SharedAudioNames defaults::sharedAudioNames()
{
    return {"AmbirexAPO_SharedAudio", "AmbirexAPO_Mutex"};
}
} // namespace ostrel::platform
