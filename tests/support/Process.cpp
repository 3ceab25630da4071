#include "tests/support/Process.h"

#include "tests/support/Sandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test
{
Process::Process(const juce::StringArray& command)
    : outputFile(getSandboxFolder().getChildFile(juce::Uuid().toString() + ".out"))
{
    // A test that crashes leaves nothing running: setpriv has the program end with the thread that started it.
    juce::StringArray wrapped{"setpriv", "--pdeathsig", "TERM", "--"};
    wrapped.addArray(command);

    std::vector<char*> words;
    for (const auto& word : wrapped)
        words.push_back(const_cast<char*>(word.toRawUTF8()));
    words.push_back(nullptr);

    // posix_spawn, not fork: a forked child of a program under the thread sanitizer could spin for ever in the
    // sanitizer's own locks before it reached exec, out of reach of the signals that end it.
    posix_spawn_file_actions_t files{};
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.getFullPathName().toRawUTF8(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);

    posix_spawnattr_t attributes{};
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    const auto failure = posix_spawnp(&id, words.front(), &files, &attributes, words.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);

    if (failure != 0)
        throw std::system_error(failure, std::generic_category(), "posix_spawn");
}

Process::~Process()
{
    kill(-id, SIGTERM);
    wait(std::chrono::seconds(5));
    kill(-id, SIGKILL);
    wait();
}

bool Process::isRunning()
{
    if (int raw = 0; !status && waitpid(id, &raw, WNOHANG) == id)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return !status;
}

void Process::signal(int number)
{
    if (isRunning())
        kill(id, number);
}

std::optional<int> Process::wait(std::chrono::milliseconds limit)
{
    return waitUntil([this] { return !isRunning(); }, limit) ? status : std::nullopt;
}

juce::String Process::getOutput() const
{
    return outputFile.loadFileAsString();
}
} // namespace ostrel::test
