#pragma once

namespace ostrel
{
/** Appends the local time and a printf-style message to "AmbirexAPO.log" in the installation's log folder, which it
    creates. A line that cannot be written is lost. Any thread but the audio thread. */
[[gnu::format(printf, 1, 2)]] void logAPO(const char* format, ...);
} // namespace ostrel
