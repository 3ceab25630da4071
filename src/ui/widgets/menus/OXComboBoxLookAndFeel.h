#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** Draws the face and the text of an `OXComboBox`, and any popup menu. Message thread. */
class OXComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    enum ColourIds
    {
        /** A ticked item has no tick mark but this colour. */
        tickedItemTextColourId = 0x0aa00000
    };

    OXComboBoxLookAndFeel();

    /** One column below the box, at least as wide as it, that starts on its selected item and goes with it. */
    static juce::PopupMenu::Options getMenuOptions(juce::ComboBox& box);

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    juce::Font getPopupMenuFont() override;

    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonWidth, int buttonHeight, juce::ComboBox& box) override;
    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    void drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box, juce::Label& label) override;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    int getPopupMenuBorderSize() override;
    void drawPopupMenuUpDownArrow(juce::Graphics& g, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardHeight, int& idealWidth,
                                   int& idealHeight) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
};

/** The same in the font of the rest of the interface: the look of the editor's boxes and menus. */
class VeridomeComboBoxLookAndFeel : public OXComboBoxLookAndFeel
{
public:
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    juce::Font getPopupMenuFont() override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;
};

} // namespace ostrel
