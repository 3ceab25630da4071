/*
 * Turns termination signals into an exception thrown at the next check. The flag stays set, so
 * later checks throw as well.
 */
#include "tools/apo/Interruption.h"

#include "tools/apo/Stream.h"

#include <csignal>

namespace ostrel::tools
{
namespace
{
volatile std::sig_atomic_t wasInterrupted = 0;
} // namespace

void catchInterruptions()
{
    // Zeroed flags leave out SA_RESTART, so a blocking read returns early on a signal.
    struct sigaction action = {};
    action.sa_handler = [](int) { wasInterrupted = 1; };

    for (const auto signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(signal, &action, nullptr);
}

void throwIfInterrupted()
{
    if (wasInterrupted != 0)
        throw Failure("Interrupted.");
}
} // namespace ostrel::tools
