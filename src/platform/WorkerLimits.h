#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>

// For a program that a ChildProcess starts, on its one thread. It works within a budget of CPU time and memory that it
// sets itself before it reads anything from outside; past either, it ends at once, as a crashed process would.
namespace ostrel::platform
{
/** Has the system end this process when the one that started it ends, however that ends; ends at once if it has
    already gone. `parent` is the id that ChildProcess::start passed. Also keeps the system from writing a core file of
    this process when it crashes or is killed. False if it cannot be arranged: the caller should then end. */
bool endWithParent(std::string_view parent);

/** Caps the memory that this process may take from here on at `bytes` more than it holds now. Where the build runs
    under a sanitizer, whose shadow memory spoils a cap on the address space, the heap that the program holds is
    capped instead: the process ends as soon as an allocation takes it over. False if it cannot be set. */
bool capMemory(std::size_t bytes);

/** Ends this process once it has spent `budget` more CPU time, counting all its threads, unless endCpuBudget() comes
    first. False if it cannot be set. */
bool startCpuBudget(std::chrono::milliseconds budget);
void endCpuBudget();

/** Reads all of `bytes` from the standard input; false at its end or on an error. */
bool readStandardInput(std::span<std::byte> bytes);

/** Writes all of `bytes` to the standard output; false on an error, as when the reader has gone. */
bool writeStandardOutput(std::span<const std::byte> bytes);
} // namespace ostrel::platform
