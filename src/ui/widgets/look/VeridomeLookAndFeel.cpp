/*
 * Supplies typefaces, default colours, scroll bar painting and alert windows to the components
 * that use these looks. JUCE calls the overrides when a component is drawn or needs a font, and
 * the answers come from the shared typefaces in `Fonts` and mostly from the colours in `Palette`.
 * The label look does not derive from the main one; the heading look builds on the label look and
 * replaces its colour and label font.
 */
#include "ui/widgets/look/VeridomeLookAndFeel.h"

#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/look/Palette.h"

namespace ostrel
{

VeridomeLookAndFeel::VeridomeLookAndFeel()
{
    setDefaultSansSerifTypeface(Fonts::getRegularTypeface());

    // These are defaults: a colour set on a component itself, as `styleLabel` does, wins over
    // them.
    setColour(juce::TextButton::textColourOnId, Palette::accent);
    setColour(juce::TextButton::textColourOffId, Palette::text);
    setColour(juce::TextButton::buttonColourId, juce::Colour(0xff595959));
    setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xff999999));
    setColour(juce::Label::textColourId, Palette::text);
    setColour(juce::HyperlinkButton::textColourId, Palette::accent);
    setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff414141));
}

juce::Typeface::Ptr VeridomeLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    // A font from Fonts goes by the name of the typeface that it carries.
    const auto& family = font.getTypefaceName();
    // Both names must be accepted: the interface name from fonts made by family, and the
    // typeface's own name from fonts that carry it.
    if (family != Fonts::interfaceFamily && family != Fonts::getRegularTypeface()->getName())
        return Fonts::getInterTypeface();

    // The test is for a part of the style name, so "Bold Italic" also gets the bold typeface.
    return font.getTypefaceStyle().contains("Bold") ? Fonts::getBoldTypeface() : Fonts::getRegularTypeface();
}

juce::Font VeridomeLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    // The nominal size of 12 gives a line height of 12 * 7 / 6 = 14, whatever the height of the
    // button.
    return Fonts::regular();
}

juce::Font VeridomeLookAndFeel::getLabelFont(juce::Label& label)
{
    // A font made from a typeface starts with a default height, so the label's own height is put
    // back. Other attributes of the label's font, such as an underline, are not carried over.
    return juce::Font(getTypefaceForFont(label.getFont())).withHeight(label.getFont().getHeight());
}

void VeridomeLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                        bool isVertical, int thumbStart, int thumbSize, bool isMouseOver, bool)
{
    const auto track = juce::Rectangle(x, y, width, height).toFloat();
    // The gradient runs along the bar, from top to bottom or from left to right.
    const auto from = isVertical ? juce::Point(0, y) : juce::Point(x, 0);
    const auto to = isVertical ? juce::Point(0, height) : juce::Point(width, 0);
    g.setGradientFill({juce::Colour(0x40ffffff), from.toFloat(), juce::Colour(0x40707070), to.toFloat(), false});
    g.fillRoundedRectangle(track, 3.0f);

    // Black covers all but the outermost pixel of the track, so the gradient remains only as a
    // thin rim.
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(track.reduced(1.0f), 2.0f);

    // The thumb's position and size apply along the bar and the track gives the other dimension.
    // Taking 2 off each side later makes a thumb of 12 by 40 appear as 8 by 36.
    const auto thumb = isVertical ? juce::Rectangle(x, thumbStart, width, thumbSize)
                                  : juce::Rectangle(thumbStart, y, thumbSize, height);
    const auto colour = bar.findColour(juce::ScrollBar::thumbColourId);
    g.setColour(isMouseOver ? colour.brighter(0.25f) : colour); // A fifth of the way to white.
    g.fillRoundedRectangle(thumb.reduced(2).toFloat(), 2.0f);
}

juce::AlertWindow* VeridomeLookAndFeel::createAlertWindow(const juce::String& title, const juce::String& message,
                                                          const juce::String& button1, const juce::String& button2,
                                                          const juce::String& button3,
                                                          juce::MessageBoxIconType iconType, int numButtons,
                                                          juce::Component* associatedComponent)
{
    // The base class already adds the margin.
    auto* window = LookAndFeel_V4::createAlertWindow(title, message, button1, button2, button3, iconType, numButtons,
                                                     associatedComponent);
    // Set after the base class has built the window. Without an associated component, the window
    // keeps the look it already has.
    if (associatedComponent != nullptr)
        window->setLookAndFeel(&associatedComponent->getLookAndFeel());

    return window;
}

VeridomeLookAndFeelLabelFont::VeridomeLookAndFeelLabelFont()
{
    setDefaultSansSerifTypeface(Fonts::getInterTypeface());
    setColour(juce::Label::textColourId, Palette::text);
}

juce::Typeface::Ptr VeridomeLookAndFeelLabelFont::getTypefaceForFont(const juce::Font&)
{
    // This settles the typeface only; the label font is not overridden here, so a label keeps its
    // own text height.
    return Fonts::getInterTypeface();
}

VeridomeLookAndFeelFont2::VeridomeLookAndFeelFont2()
{
    // The base constructor has already set the normal text colour, which this replaces.
    setColour(juce::Label::textColourId, Palette::accent);
}

juce::Font VeridomeLookAndFeelFont2::getLabelFont(juce::Label&)
{
    // The label's own font is ignored, so headings share one size.
    return Fonts::bold();
}

} // namespace ostrel
