/*
 * Reports whether DISPLAY holds any text; unset and empty count alike.
 */
#include "platform/Display.h"

#include "platform/posix/Environment.h"

namespace ostrel::platform
{
bool wasGivenDisplay()
{
    return !readVariable("DISPLAY").empty();
}
} // namespace ostrel::platform
