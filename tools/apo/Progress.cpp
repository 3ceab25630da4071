#include "tools/apo/Progress.h"

#include <iostream>

#include <unistd.h>

namespace ostrel::tools
{
namespace
{
constexpr std::chrono::seconds silentAtFirst{1};

/** A terminal shows one line that changes; a log gets a line for every tenth. */
const bool isTerminal = isatty(STDERR_FILENO) != 0;
const int percentPerLine = isTerminal ? 1 : 10;
} // namespace

Progress::~Progress()
{
    if (isTerminal && percentShown > 0)
        std::cerr << '\n';
}

void Progress::advance(std::int64_t steps)
{
    done += steps;
    const auto percent = 100 * done / total / percentPerLine * percentPerLine;

    if (percent == percentShown || std::chrono::steady_clock::now() - start < silentAtFirst)
        return;

    percentShown = percent;
    std::cerr << (isTerminal ? "\r" : "") << "Rendering: " << percent << '%' << (isTerminal ? "" : "\n");
}
} // namespace ostrel::tools
