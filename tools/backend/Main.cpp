#include "tools/backend/BackendStandIn.h"

#include <csignal>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace ostrel::tools;

constexpr auto usage = R"(Usage: ambirex_backend_stand_in [OPTION]... FOLDER COMMAND [ARGUMENT]...

Serves the backend and the analytics service on the loopback address for as long as the command runs.
The command finds them through its environment, and has FOLDER as its documents folder.

  --fail STEP=FAULT      spoils a step, for example spacePackage=cutShort (see tools/backend/Step.h)
  --maintenance MESSAGE  says that the backend is out of service
  --bump ID              offers the next version of an item)";

void applyOption(BackendStandIn& backend, std::string_view option, const juce::String& value)
{
    // Both are looked up for every option but count only for --fail. A step or fault that is not
    // known falls through to the usage text.
    const auto step = findStep(value.upToFirstOccurrenceOf("=", false, false).toStdString());
    const auto fault = findFault(value.fromFirstOccurrenceOf("=", false, false).toStdString());

    if (option == "--fail" && step && fault)
        backend.setFault(*step, *fault);
    else if (option == "--maintenance")
        backend.setMaintenanceMessage(value);
    else if (option == "--bump")
        backend.bumpVersion(value.getIntValue());
    else
        throw std::runtime_error(usage);
}

/** Passes the signals on to the command until it ends, and gives its exit status as a shell would. */
int runCommand(char** command, const sigset_t& blockedSignals)
{
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A child inherits the blocked signals. Without the empty mask the command would not react to
    // the SIGTERM that is passed on to it.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    pid_t child = 0;
    // The error is the return value; errno is not used.
    const auto error = posix_spawnp(&child, command[0], nullptr, &attributes, command, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), command[0]);

    auto status = 0;
    // SIGCHLD is blocked, so if the command ends between waitpid and sigwait the signal stays
    // pending and sigwait returns at once. It only wakes the loop and is not passed on.
    while (waitpid(child, &status, WNOHANG) == 0)
        if (auto number = 0; sigwait(&blockedSignals, &number) == 0 && number != SIGCHLD)
            kill(child, number);
    // A command ended by SIGTERM, number 15, gives 128 + 15 = 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
try
{
    // Before any thread starts, so that they reach none but this one.
    sigset_t signals;
    sigemptyset(&signals);
    for (const auto number : {SIGINT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&signals, number);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    BackendStandIn backend(1.0);
    auto next = 1;
    // Each option takes two arguments. For "--bump 1012 docs app" the loop stops at 3, leaving
    // "docs" as the folder and "app" as the command.
    for (; next + 1 < argc && argv[next][0] == '-'; next += 2)
        applyOption(backend, argv[next], juce::String::fromUTF8(argv[next + 1]));
    if (next + 1 >= argc)
        throw std::runtime_error(usage);

    // A relative path counts from the working directory; an absolute one is taken as it is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[next]));
    backend.useInThisProcess(folder);
    setenv("AMBIREX_DOCUMENTS_FOLDER", folder.getFullPathName().toRawUTF8(), 1);

    std::cout << "The backend's stand-in is at " << backend.getUrl({}) << "\nDocuments: " << folder.getFullPathName()
              << "\nSign in as \"" << BackendStandIn::username << "\" with the password \"" << BackendStandIn::password
              << '"' << std::endl;

    // The rest of argv serves as the command's own, since it already ends in a null pointer. The
    // environment must be complete by now.
    const auto status = runCommand(argv + next + 1, signals);

    std::cout << "The stand-in had " << backend.getRequests().size() << " requests.\n";
    for (const auto& event : backend.getEvents())
        std::cout << "Event: " << (event.name + " " + event.properties["content_name"].toString()).trim() << '\n';
    return status;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return 2;
}
