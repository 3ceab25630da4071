#include "tests/ui/desktop/Desktop.h"

#include "tests/support/Sandbox.h"

namespace ostrel::test
{
namespace
{
constexpr int dragSteps = 8;

juce::String runForOutput(const juce::StringArray& command)
{
    Process process(command);
    if (process.wait() != 0)
        throw std::runtime_error(command.joinIntoString(" ").toStdString() + ": " + process.getOutput().toStdString());
    return process.getOutput().trim();
}

juce::String getCoordinates(juce::Point<int> point)
{
    return juce::String(point.x) + " " + juce::String(point.y);
}

/** Where the pointer is, from what `xdotool getmouselocation --shell` prints. */
juce::Point<int> readPointer(const juce::String& location)
{
    const auto read = [&](const char* name)
    { return location.fromFirstOccurrenceOf(juce::String(name) + "=", false, false).getIntValue(); };
    return {read("X"), read("Y")};
}
} // namespace

Desktop::Desktop()
{
    // The manager has taken the screen once it tells how many desktops there are.
    if (!waitUntil([] { return Process({"xdotool", "get_num_desktops"}).wait() == 0; }))
        throw std::runtime_error("The window manager did not start");
}

void Desktop::run(const juce::StringArray& arguments) const
{
    juce::StringArray command{"xdotool"};
    command.addArray(arguments);
    runForOutput(command);
}

bool Desktop::hasWindow(const juce::String& title) const
{
    return findWindow(title).isNotEmpty();
}

juce::String Desktop::findWindow(const juce::String& title) const
{
    // A search fails when a window goes away while it looks, as the window of a menu that has just closed does.
    Process search({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    return search.wait() == 0 ? juce::StringArray::fromLines(search.getOutput().trim())[0].trim() : juce::String();
}

juce::String Desktop::awaitWindow(const juce::String& title) const
{
    juce::String found;
    if (!waitUntil([&] { return (found = findWindow(title)).isNotEmpty(); }))
        throw std::runtime_error("No window is called " + title.quoted().toStdString());

    return found;
}

juce::Point<int> Desktop::getOrigin(const juce::String& window) const
{
    // What xdotool reports as a framed window's position counts the frame twice; the pointer knows better. Both steps
    // go over one connection, so the server answers after it has moved the pointer. Waiting for the move instead would
    // never end when the pointer is there already.
    return readPointer(
        runForOutput({"xdotool", "mousemove", "--window", window, "0", "0", "getmouselocation", "--shell"}));
}

void Desktop::activate(const juce::String& window) const
{
    run({"windowactivate", "--sync", window});
}

juce::StringArray Desktop::getMove(juce::Point<int> onScreen) const
{
    // xdotool waits for a move to show, and so for many seconds when the pointer is there already.
    const auto isThere = readPointer(runForOutput({"xdotool", "getmouselocation", "--shell"})) == onScreen;
    return juce::StringArray::fromTokens((isThere ? "mousemove " : "mousemove --sync ") + getCoordinates(onScreen),
                                         false);
}

void Desktop::moveTo(juce::Point<int> onScreen) const
{
    run(getMove(onScreen));
}

void Desktop::click(juce::Point<int> onScreen) const
{
    auto command = getMove(onScreen);
    command.addArray({"click", "1"});
    run(command);
}

void Desktop::doubleClick(juce::Point<int> onScreen) const
{
    auto command = getMove(onScreen);
    command.addArray({"click", "--repeat", "2", "1"});
    run(command);
}

void Desktop::drag(juce::Point<int> from, juce::Point<int> distance) const
{
    auto command = getMove(from);
    command.addArray({"mousedown", "1"});
    run(command);
    for (int step = 1; step <= dragSteps; ++step)
        moveTo(from + distance * step / dragSteps);
    run({"mouseup", "1"});
}

void Desktop::moveAway() const
{
    moveTo({1, 1});
}

void Desktop::pressKeys(const juce::StringArray& keys) const
{
    juce::StringArray arguments{"key", "--delay", "100"};
    arguments.addArray(keys);
    run(arguments);
}

void Desktop::type(const juce::String& text) const
{
    run({"type", "--delay", "50", text});
}

juce::Image Desktop::takeScreenshot(const juce::String& name) const
{
    const auto file = getScreenshotFile(name + ".png");
    runForOutput({"import", "-window", "root", file.getFullPathName()});
    return juce::ImageFileFormat::loadFrom(file);
}

int Desktop::countDifferentPixels(const juce::Image& some, const juce::Image& others)
{
    constexpr int unseenSteps = 8;
    const auto differ = [](juce::Colour a, juce::Colour b)
    {
        return std::abs(a.getRed() - b.getRed()) > unseenSteps || std::abs(a.getGreen() - b.getGreen()) > unseenSteps
               || std::abs(a.getBlue() - b.getBlue()) > unseenSteps;
    };

    // One look at the pixels of each for all of them, not one for each pixel.
    const juce::Image::BitmapData first(some, juce::Image::BitmapData::readOnly),
        second(others, juce::Image::BitmapData::readOnly);
    int different = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            different += differ(first.getPixelColour(x, y), second.getPixelColour(x, y));
    return different;
}
} // namespace ostrel::test
