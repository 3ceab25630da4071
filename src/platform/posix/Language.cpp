#include "platform/Language.h"

#include "platform/posix/Environment.h"

namespace ostrel::platform
{
std::string getUserLanguage()
{
    for (const auto* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const auto locale = readVariable(variable);
        if (locale.empty())
            continue;

        // "de_AT.UTF-8" names a language; "C" and "POSIX" do not.
        auto language = locale.substr(0, locale.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
        return language.size() == 2 || language.size() == 3 ? language : "en";
    }
    return "en";
}
} // namespace ostrel::platform
