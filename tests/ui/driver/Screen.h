#pragma once

#include "tests/support/VirtualDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel::test
{
/** A virtual display with the framework running on it. Make it before any component, and let it go last. */
class Screen
{
public:
    Screen();

private:
    VirtualDisplay display;

    /** Holds the server's pointer, so that windows hear of it from `User` alone and in a known order. */
    std::shared_ptr<void> serverConnection;

    juce::ScopedJuceInitialiser_GUI framework;
};

/** Runs the message loop until everything posted so far, and whatever that posts in turn, has been delivered. */
void deliverMessages();

/** What the component and its children paint, with `scale` pixels to the logical pixel. */
juce::Image render(juce::Component& component, float scale = 1.0f);

/** Writes `name.png` and `name@2x.png` into the build folder's `screenshots`, for a person to look at. */
void saveScreenshots(juce::Component& component, const juce::String& name);

/** Writes the picture as `fileName` into the build folder's `screenshots`, in place of any file of that name. */
void saveScreenshot(const juce::Image& picture, const juce::String& fileName);

/** All components below `root` that are visible up to it, parents first. */
std::vector<juce::Component*> listVisible(juce::Component& root);

/** What a screen reader calls the component: its title, else the text of a button or a label. */
juce::String getSpokenName(juce::Component& component);

/** The first visible component of that type and spoken name below `root`, or null. */
template <typename Type = juce::Component>
Type* findVisible(juce::Component& root, const juce::String& name)
{
    for (auto* component : listVisible(root))
        if (auto* match = dynamic_cast<Type*>(component); match != nullptr && getSpokenName(*component) == name)
            return match;

    return nullptr;
}

/** The same where the test cannot go on without it. */
template <typename Type = juce::Component>
Type& get(juce::Component& root, const juce::String& name)
{
    if (auto* match = findVisible<Type>(root, name))
        return *match;

    throw std::runtime_error("Nothing visible is called " + name.quoted().toStdString());
}

/** Describes each visible, enabled control that has no spoken name, that Tab does not reach, or that sticks out of
    its parent or overlaps a control beside it. Empty when all is well. `root` is on the screen. */
juce::StringArray findControlFaults(juce::Component& root);
} // namespace ostrel::test
