#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ostrel::platform
{
/** Empty when the variable is unset. */
inline std::string readVariable(const char* name)
{
    const auto* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/** The user's home; empty when there is none. */
std::filesystem::path getHomeFolder();

/** The XDG base folder in the variable, or else its usual place below the home; empty when there is neither. */
std::filesystem::path getXdgFolder(const char* variable, const char* belowHome);
} // namespace ostrel::platform
