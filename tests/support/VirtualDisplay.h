#pragma once

#include "tests/support/Process.h"

namespace ostrel::test
{
/** An X server without a screen, which DISPLAY names while this lives. Make it before anything opens a window. */
class VirtualDisplay
{
public:
    explicit VirtualDisplay(int width = 1400, int height = 900);
    ~VirtualDisplay();

private:
    Process server;
};
} // namespace ostrel::test
