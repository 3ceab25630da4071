#pragma once

#include "tests/support/Waiting.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <optional>

namespace ostrel::test
{
/** Another program, run with this one's environment in a process group of its own, which ends with this object. */
class Process
{
public:
    /** The first word is the program: a path, or a name to look for on the PATH. */
    explicit Process(const juce::StringArray& command);

    /** Asks the group to end, and kills what has not within a few seconds. */
    ~Process();

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int getId() const noexcept { return id; }
    bool isRunning();

    /** Signals the program itself, not what it has started. */
    void signal(int number);

    /** The exit status, as a shell gives it (128 and the number after a signal); nothing if it is still running. */
    std::optional<int> wait(std::chrono::milliseconds limit = patience);

    /** What it has written so far to its standard output and error. */
    juce::String getOutput() const;

private:
    juce::File outputFile;
    int id = 0;
    std::optional<int> status;
};
} // namespace ostrel::test
