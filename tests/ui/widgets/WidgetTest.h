/*
 * Gives widget tests a common stage. WidgetTest owns the look, the images, a processor without
 * sound and a window; a test places its widgets in that window, acts on them through the user,
 * reads what they reported from Reports, and ends with inspect(). The free functions below compare
 * rendered images and convert texts for the assertions.
 */
#pragma once

#include "images/MRImagesContainer.h"
#include "processor/OXPluginProcessorBase.h"
#include "tests/ui/driver/User.h"
#include "ui/widgets/controls/OXControlsListener.h"
#include "ui/widgets/look/VeridomeLookAndFeel.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
/** The product's parameters and presets without its audio. */
class SilentProcessor : public OXPluginProcessorBase
{
public:
    using OXPluginProcessorBase::processBlock;

    void set(ParameterIndex index, float value)
    {
        // Takes the value in the parameter's own units; the host call expects it normalised to 0
        // to 1.
        auto& parameter = getRangedParameter(index);
        parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    }

    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
};

/** Notes what the controls report, as the numbers of their tags and actions, and what the boxes showed then. */
struct Reports : OXControlsListener
{
    void controlChanged(OXControlBase* control, ControlAction action) override
    {
        all.emplace_back(static_cast<int>(control->tag), static_cast<int>(action));
        if (action == ControlAction::buttonClicked)
            clicks.push_back(static_cast<int>(control->tag));
        // The cast is unchecked, so only a combo box may send this action. The id is read at once,
        // because a later choice would replace it.
        if (action == ControlAction::comboBoxChanged)
            choices.push_back(static_cast<OXComboBoxWithTag*>(control)->getSelectedId());
    }

    std::vector<std::pair<int, int>> all;
    std::vector<int> clicks;
    std::vector<int> choices;
};

/** An empty window of the editor's size and look, and a user in front of it. */
class WidgetTest : public testing::Test
{
protected:
    WidgetTest()
    {
        images.registerEmbeddedSvgs();
        window.setLookAndFeel(&lookAndFeel);
        window.setBackgroundColour(Palette::background);
        window.setSize(1096, 646);
    }

    void place(juce::Component& component, int x = 40, int y = 40)
    {
        // Sets the position only, so the component needs its size beforehand. The window does not
        // take ownership.
        component.setTopLeftPosition(x, y);
        window.addAndMakeVisible(component);
    }

    /** Checks the controls in the window, and leaves a picture of it. */
    void inspect(const juce::String& pictureName)
    {
        // Joined into one text, so that a failure prints every fault found.
        EXPECT_EQ(findControlFaults(window).joinIntoString("\n"), "");
        saveScreenshots(window, pictureName);
    }

    // The order matters: members are destroyed from the bottom up, so the user goes before the
    // window, and the window before the look and feel it points to.
    Screen screen;
    VeridomeLookAndFeel lookAndFeel;
    MRImagesContainer images;
    const MRImagesContainer noImages;
    SilentProcessor processor;
    Reports reports;
    OXComponentWithBackgroundClr window;
    User user{window};
};

inline const auto veryLongName =
    juce::String::repeatedString(juce::String::fromUTF8("Большой зал Αίθουσα 録音室 "), 20).trim();

inline bool haveSamePixels(const juce::Image& a, const juce::Image& b)
{
    // Runs over the size of `a` alone; the comparison of bounds at the end rejects a `b` of
    // another size.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;

    return a.getBounds() == b.getBounds();
}

inline bool isBlank(const juce::Image& image)
{
    // Blank means fully transparent: an image filled with opaque black or white does not count.
    return haveSamePixels(image, {juce::Image::ARGB, image.getWidth(), image.getHeight(), true});
}

inline std::vector<std::string> toStrings(const juce::StringArray& texts)
{
    std::vector<std::string> strings;
    for (const auto& text : texts)
        strings.push_back(text.toStdString());

    return strings;
}
} // namespace ostrel::test
