/*
 * Gives the user's language as an ISO 639 code, or "en" when the system gives none.
 */
#include "platform/Language.h"

#include "platform/Folders.h"

#include <array>

#include <windows.h>

namespace ostrel::platform
{
std::string getUserLanguage()
{
    std::array<wchar_t, 255> name{};
    const auto length =
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, name.data(), static_cast<int>(name.size()));
    // The length counts the terminator, so 1 is an empty name.
    return length > 1 ? pathToUtf8(name.data()) : "en";
}
} // namespace ostrel::platform
