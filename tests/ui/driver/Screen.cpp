/*
 * Readies an X server for the framework and gives tests ways to settle, picture and inspect a
 * component tree. `listVisible` is the base of the searches by name and of the control checks, and
 * `deliverMessages` lets posted work finish before a test looks.
 */
#include "tests/ui/driver/Screen.h"

#include "tests/support/Sandbox.h"

#include <X11/Xlib.h>

namespace ostrel::test
{
namespace
{
std::shared_ptr<void> prepareServer()
{
    // Null means the display that the environment names, so the virtual display must be up by now;
    // `Screen` declares it before the connection.
    auto* connection = XOpenDisplay(nullptr);
    if (connection == nullptr)
        throw std::runtime_error("The virtual display refused a connection");

    // The framework sets these properties on each window, and leaves it to a window manager to have named them.
    for (const auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "_NET_WM_PING",
                             "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"})
        XInternAtom(connection, name, False);

    // The event mask is 0 and windows get no events of their own, so real pointer events reach
    // nobody while the grab lasts.
    XGrabPointer(connection, XDefaultRootWindow(connection), False, 0, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    // The deleter closes the connection, which also ends the grab.
    return {connection, XCloseDisplay};
}

/** Counts down to zero, one message at a time, each queued behind whatever the one before it found waiting. */
void postInTurn(const std::shared_ptr<int>& remaining)
{
    juce::MessageManager::callAsync(
        [remaining]
        {
            if (--*remaining > 0)
                postInTurn(remaining);
        });
}

bool isControl(juce::Component* component)
{
    return dynamic_cast<juce::Button*>(component) != nullptr || dynamic_cast<juce::Slider*>(component) != nullptr
           || dynamic_cast<juce::ComboBox*>(component) != nullptr
           || dynamic_cast<juce::TextEditor*>(component) != nullptr;
}
} // namespace

Screen::Screen() : serverConnection(prepareServer()) {}

void deliverMessages()
{
    // Longer than any chain of asynchronous notifications in the framework or the product.
    const auto remainingRounds = std::make_shared<int>(6);

    // The count is shared with the queued message, which may outlive this call when the wait below
    // fails and throws.
    postInTurn(remainingRounds);
    if (!pumpUntil([&] { return *remainingRounds == 0; }))
        throw std::runtime_error("The message loop is stuck");
}

juce::Image render(juce::Component& component, float scale)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}

void saveScreenshots(juce::Component& component, const juce::String& name)
{
    for (const auto& [scale, ending] : {std::pair(1.0f, ".png"), std::pair(2.0f, "@2x.png")})
        saveScreenshot(render(component, scale), name + ending);
}

void saveScreenshot(const juce::Image& picture, const juce::String& fileName)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    getScreenshotFile(fileName).replaceWithData(png.getData(), png.getDataSize());
}

std::vector<juce::Component*> listVisible(juce::Component& root)
{
    std::vector<juce::Component*> visible;
    for (auto* child : root.getChildren())
    {
        // A hidden child takes its whole subtree out, even parts that are themselves marked
        // visible. `root` itself is not asked.
        if (!child->isVisible())
            continue;

        visible.push_back(child);
        std::ranges::copy(listVisible(*child), std::back_inserter(visible));
    }

    return visible;
}

juce::String getSpokenName(juce::Component& component)
{
    if (component.getTitle().isNotEmpty())
        return component.getTitle();

    if (const auto* button = dynamic_cast<juce::Button*>(&component))
        return button->getButtonText();

    const auto* label = dynamic_cast<juce::Label*>(&component);
    return label != nullptr ? label->getText() : "";
}

juce::StringArray findControlFaults(juce::Component& root)
{
    auto controls = listVisible(root);
    // Disabled controls go out here, so they are not reported and do not count as overlapped
    // neighbours either.
    std::erase_if(controls, [](auto* component) { return !isControl(component) || !component->isEnabled(); });
    const auto tabStops = root.createKeyboardFocusTraverser()->getAllComponents(&root);

    juce::StringArray faults;
    for (auto* control : controls)
    {
        const auto name = getSpokenName(*control);
        const auto fault = [&](const juce::String& what)
        { faults.add(name.quoted() + " at " + control->getBounds().toString() + " " + what); };

        if (name.isEmpty())
            fault("has no name");

        if (std::ranges::count(tabStops, control) == 0)
            fault("cannot be reached with Tab");

        // Bounds are in the parent's coordinates, so a control at x 90 that is 20 wide sticks out
        // of a parent 100 wide.
        if (control->getBounds().isEmpty()
            || !control->getParentComponent()->getLocalBounds().contains(control->getBounds()))
            fault("is not wholly inside its parent");

        // Siblings alone are compared, as their bounds share one coordinate system; an overlapping
        // pair is reported twice, once from each side.
        for (auto* other : controls)
            if (other != control && other->getParentComponent() == control->getParentComponent()
                && other->getBounds().intersects(control->getBounds()))
                fault("overlaps " + getSpokenName(*other).quoted());
    }

    return faults;
}
} // namespace ostrel::test
