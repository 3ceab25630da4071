#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** The look of the editor and of all that is in it. Must outlive the components that use it. Message thread. */
class VeridomeLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VeridomeLookAndFeel();

    /** The regular or bold typeface for `Fonts::interfaceFamily`, Inter for any other family. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getLabelFont(juce::Label& label) override;

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height, bool isVertical,
                       int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    /** The plain alert window with a wider margin, in the look of the associated component if there is one. */
    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType, int numButtons,
                                         juce::Component* associatedComponent) override;
};

/** For labels that keep their own font, in the normal text colour. */
class VeridomeLookAndFeelLabelFont : public juce::LookAndFeel_V4
{
public:
    VeridomeLookAndFeelLabelFont();

    /** Inter, whatever is asked for. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
};

/** For small headings: bold, in the accent colour. */
class VeridomeLookAndFeelFont2 : public VeridomeLookAndFeelLabelFont
{
public:
    VeridomeLookAndFeelFont2();

    juce::Font getLabelFont(juce::Label& label) override;
};

} // namespace ostrel
