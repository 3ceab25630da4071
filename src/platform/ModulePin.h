#pragma once

#include <filesystem>
#include <string_view>

namespace ostrel::platform
{
/** Keeps the program or plug-in that holds this code in memory until the process ends, even if its host unloads it.
    For code that runs on threads which the product cannot join. Any thread, any number of times. */
void pinThisModule();

/** The file of the program or plug-in that holds this code, by its full path; empty if the system does not say. Any
    thread. */
std::filesystem::path getThisModuleFile();

/** The program of the product's own named `name` (without the system's suffix for programs) in the folder of this
    module. It may not exist. Any thread. */
std::filesystem::path getProgramBesideThisModule(std::string_view name);
} // namespace ostrel::platform
