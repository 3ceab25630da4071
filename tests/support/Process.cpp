#include "tests/support/Process.h"

#include "tests/support/Sandbox.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test
{
Process::Process(const juce::StringArray& command)
    : outputFile(getSandboxFolder().getChildFile(juce::Uuid().toString() + ".out"))
{
    std::vector<char*> words;
    for (const auto& word : command)
        words.push_back(const_cast<char*>(word.toRawUTF8()));
    words.push_back(nullptr);

    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = open(outputFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

    id = fork();
    if (id == 0)
    {
        // A test that crashes leaves nothing running.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setpgid(0, 0);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(words.front(), words.data());
        _exit(127);
    }

    close(input);
    close(output);
    if (id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    setpgid(id, id);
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
