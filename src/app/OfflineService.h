#pragma once

namespace ostrel
{
/** Serves the shared block at the given rate, as fast as frames arrive, with no window and no audio device, until the
    standard input ends. It plays the user's saved state and changes none of their files.

    Once all that is selected has loaded and faded in, it prints "ready DELAY TAIL": by how many frames the output is
    late, and for how many more it rings on. Returns the exit status; a failure is one line on standard error. */
int serveOffline(double sampleRate);
} // namespace ostrel
