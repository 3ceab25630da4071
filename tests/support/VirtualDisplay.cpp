#include "tests/support/VirtualDisplay.h"

#include "tests/support/Sandbox.h"

namespace ostrel::test
{
VirtualDisplay::VirtualDisplay(int width, int height)
    : server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-extension", "GLX", "-screen", "0",
              juce::String(width) + "x" + juce::String(height) + "x24"})
{
    // The server picks a free number, and prints it on a line of its own when it is ready.
    juce::String number;
    const auto hasPrintedNumber = [&]
    {
        for (const auto& line :
             juce::StringArray::fromLines(server.getOutput().upToLastOccurrenceOf("\n", false, false)))
            if (line.isNotEmpty() && line.containsOnly("0123456789"))
                number = line;
        return number.isNotEmpty() || !server.isRunning();
    };

    if (!waitUntil(hasPrintedNumber) || number.isEmpty())
        throw std::runtime_error("Xvfb did not start: " + server.getOutput().toStdString());

    setVariable("DISPLAY", ":" + number);
}

VirtualDisplay::~VirtualDisplay()
{
    setVariable("DISPLAY", noDisplay);
}
} // namespace ostrel::test
