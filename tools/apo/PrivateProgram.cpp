/*
 * Runs a program of its own for one render and ties its life to this object. The constructor names
 * a fresh shared block in the environment, spawns the program with its standard streams on a
 * socket, waits for its "ready" line, and only then opens the block. Closing the socket in the
 * destructor is the signal to end.
 */
#include "tools/apo/PrivateProgram.h"

#include "tools/apo/Interruption.h"

#include <juce_core/juce_core.h>

#include <array>
#include <csignal>
#include <sstream>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::tools
{
// Delegating makes the destructor run even if the rest throws.
PrivateProgram::PrivateProgram(const std::string& executable, int sampleRate) : PrivateProgram()
{
    const auto name = "AmbirexRender_" + juce::Uuid().toString();
    // Set before the spawn, so that the child inherits it, and before the BlockClient is made,
    // which looks up the same name.
    setenv(platform::getNames(platform::InstallationValue::SharedAudioName).variable, name.toRawUTF8(), 1);

    start(executable, sampleRate);
    awaitReadiness();

    // Both sides have the block now. Without a name it goes with them, even if they are killed.
    block.emplace();
    BlockClient::removeNames();
}

PrivateProgram::~PrivateProgram()
{
    // Must precede waitpid(), which would otherwise wait for a program that still waits for input.
    close(connection);

    // Zero would address the whole process group in kill() and waitpid().
    if (processId == 0)
        return;

    // A program that is still loading does not look at its input yet.
    if (!block)
        kill(processId, SIGTERM);

    waitpid(processId, nullptr, 0);
    BlockClient::removeNames();
}

void PrivateProgram::start(const std::string& executable, int sampleRate)
{
    std::array<int, 2> ends{};

    // Close-on-exec keeps both original ends out of the child, while the duplicates made below
    // stay open. A child holding our end would not see it close.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        throw Failure(executable + " cannot be started.");

    connection = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);

    for (const auto stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_adddup2(&actions, ends[1], stream);

    std::array<std::string, 3> words{executable, "--offline", std::to_string(sampleRate)};
    const std::array<char*, 4> command{words[0].data(), words[1].data(), words[2].data(), nullptr};
    const auto error = posix_spawn(&processId, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy open, readLine() would not notice that the program has ended.
    close(ends[1]);

    if (error != 0)
        throw Failure(executable + " cannot be started.");
}

void PrivateProgram::awaitReadiness()
{
    std::string lastWords = "The program ended before it was ready.";

    while (const auto line = readLine())
    {
        // "ready 512 4800" sets a delay of 512 and a tail of 4800. Other lines are kept, as the
        // last may explain a failure.
        if (std::string word; std::istringstream(*line) >> word >> delay >> tail && word == "ready")
            return;

        lastWords = *line;
    }

    // A signal also ends the read, so it is ruled out before the program is blamed.
    throwIfInterrupted();
    throw Failure(lastWords);
}

std::optional<std::string> PrivateProgram::readLine() const
{
    std::string line;

    // Reads single bytes to take nothing beyond the newline. An unfinished last line is dropped.
    for (char character = 0; read(connection, &character, 1) == 1; line += character)
        if (character == '\n')
            return line;

    return std::nullopt;
}
} // namespace ostrel::tools
