#pragma once

#include "platform/InstallationValues.h"

// What each system gives the installation values that were left unset.
namespace ostrel::platform::defaults
{
std::filesystem::path installFolder();
std::filesystem::path apoLogFolder();
SharedAudioNames sharedAudioNames();
} // namespace ostrel::platform::defaults
