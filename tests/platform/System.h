#pragma once

#include "platform/InstallationValues.h"

#include <functional>
#include <random>

// What the tests need of the system that they run on.
namespace ostrel::test
{
/** Sets a value where the installer would, or removes it. */
void install(platform::InstallationValue value, const std::optional<std::string>& text);

/** Starts this program again with two arguments, runs the function meanwhile, and then kills that process. */
void runOtherProcessUntil(const std::string& task, const std::string& name, const std::function<void()>& function);

/** A name that no other test uses. */
inline std::string makeUniqueName()
{
    return "ambirex-test-" + std::to_string(std::random_device{}());
}
} // namespace ostrel::test
