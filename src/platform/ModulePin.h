#pragma once

namespace ostrel::platform
{
/** Keeps the program or plug-in that holds this code in memory until the process ends, even if its host unloads it.
    For code that runs on threads which the product cannot join. Any thread, any number of times. */
void pinThisModule();
} // namespace ostrel::platform
