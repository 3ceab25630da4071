#pragma once

namespace ostrel::platform
{
/** Whether this process was told of a display. Ask before opening one: without being told, the framework would connect
    to whichever X server happens to be the machine's first. Any thread. */
bool wasGivenDisplay();
} // namespace ostrel::platform
