#pragma once

namespace ostrel::tools
{
/** From now on SIGINT, SIGTERM, SIGHUP and SIGPIPE only end the wait in progress, so that the tool can tidy up. */
void catchInterruptions();

/** Throws a Failure once one of them has come. Every loop that waits calls it. */
void throwIfInterrupted();
} // namespace ostrel::tools
