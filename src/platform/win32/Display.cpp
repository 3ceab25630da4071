/*
 * Takes a display for granted on Windows and answers yes.
 */
#include "platform/Display.h"

namespace ostrel::platform
{
bool wasGivenDisplay()
{
    return true;
}
} // namespace ostrel::platform
