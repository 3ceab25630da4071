/*
 * Keeps installation values in environment variables, and runs this program a second time beside a
 * function, killing and reaping it afterwards.
 */
#include "tests/platform/System.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test
{
void install(platform::InstallationValue value, const std::optional<std::string>& text)
{
    if (text)
        setenv(getNames(value).variable, text->c_str(), 1);
    else
        unsetenv(getNames(value).variable);
}

void runOtherProcessUntil(const std::string& task, const std::string& name, const std::function<void()>& function)
{
    const auto id = fork();
    if (id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    // execl returns only if it fails; _exit then ends the child without running the parent's exit
    // handlers.
    if (id == 0)
        _exit(execl("/proc/self/exe", "other", task.c_str(), name.c_str(), nullptr));

    function();
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
}
} // namespace ostrel::test
