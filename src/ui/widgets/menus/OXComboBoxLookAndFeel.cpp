/*
 * Paints the combo box face, its text and popup menus, and measures the menu rows. The font
 * getters are virtual, so measuring and painting pick up the fonts of a derived class without
 * being overridden themselves. An `OXComboBox` supplies its own face, text and label bounds, while
 * other boxes and labels get a plain fallback or, for the face, nothing. Measuring and painting
 * share one helper that fits the font to a row.
 */
#include "ui/widgets/menus/OXComboBoxLookAndFeel.h"

#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/menus/OXComboBox.h"

namespace ostrel
{
namespace
{
const juce::Colour menuFill{0xff222222};
const juce::Colour menuOutline{0xff7c7c7c};
constexpr float menuCornerSize = 5.0f;

constexpr int itemHeight = 20;
constexpr int itemMargins = 20;

/** A longer name ends in an ellipsis instead of stretching the menu across the screen. */
constexpr int maxItemWidth = 480;

constexpr float rowHeightPerFontHeight = 1.3f;

// Caps the font at the row height divided by 1.3 and never enlarges it: in a row of 26 a font of
// 17 stays at 17, in a row of 13 it shrinks to 10.
juce::Font fitFontToRow(const juce::Font& font, int rowHeight)
{
    return font.withHeight(std::min(font.getHeight(), static_cast<float>(rowHeight) / rowHeightPerFontHeight));
}

/** An open arrowhead of two strokes, pointing along `direction`, whose length is half the arrowhead's span. */
void drawChevron(juce::Graphics& g, juce::Point<float> base, juce::Point<float> direction)
{
    // Swapping x and y gives a perpendicular only for horizontal and vertical directions, which
    // are the ones used here: {0, 4} gives {4, 0}, so the arrowhead is 8 across and 4 deep.
    const juce::Point across(direction.y, direction.x);

    juce::Path chevron;
    chevron.startNewSubPath(base - across);
    chevron.lineTo(base + direction);
    chevron.lineTo(base + across);
    g.strokePath(chevron, juce::PathStrokeType(2.0f));
}

void drawFaceText(juce::Graphics& g, const juce::String& text, const juce::Label& label, juce::Rectangle<int> area,
                  bool isFaint)
{
    g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(isFaint ? 0.5f : 1.0f));
    g.setFont(label.getFont());
    g.drawText(text, area, label.getJustificationType(), true);
}
} // namespace

OXComboBoxLookAndFeel::OXComboBoxLookAndFeel()
{
    setDefaultSansSerifTypeface(Fonts::getInterTypeface());

    // The alpha just below full makes the framework treat the menu window as non-opaque, which the
    // rounded corners need. The visible fill is `menuFill`, painted in `drawPopupMenuBackground`.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xfc161616));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, Palette::highlight);
    setColour(juce::PopupMenu::textColourId, Palette::text);
    setColour(juce::ComboBox::textColourId, Palette::text);
    setColour(juce::Label::textColourId, Palette::text);
    setColour(tickedItemTextColourId, Palette::accent);
}

juce::Typeface::Ptr OXComboBoxLookAndFeel::getTypefaceForFont(const juce::Font&)
{
    return Fonts::getInterTypeface();
}

juce::Font OXComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return Fonts::inter(15.0f);
}

juce::Font OXComboBoxLookAndFeel::getPopupMenuFont()
{
    return Fonts::inter(17.0f);
}

void OXComboBoxLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const auto* ownBox = dynamic_cast<OXComboBox*>(&box);
    label.setBounds(ownBox != nullptr ? ownBox->getLabelBounds() : box.getLocalBounds().reduced(1));
    label.setFont(getComboBoxFont(box));
}

void OXComboBoxLookAndFeel::drawComboBox(juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    if (const auto* ownBox = dynamic_cast<OXComboBox*>(&box))
        ownBox->drawFace(g);
}

void OXComboBoxLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    // The text comes from the box rather than from the label, because a box may override
    // `getFaceText`, as the preset box does to put a mark before the name.
    const auto* box = dynamic_cast<OXComboBox*>(label.getParentComponent());
    drawFaceText(g, box != nullptr ? box->getFaceText() : label.getText(), label, label.getLocalBounds(),
                 !label.isEnabled());
}

void OXComboBoxLookAndFeel::drawComboBoxTextWhenNothingSelected(juce::Graphics& g, juce::ComboBox& box,
                                                                juce::Label& label)
{
    // The graphics context belongs to the box here, not to the label as in `drawLabel`, so the
    // label's bounds within its parent are needed instead of its local ones.
    drawFaceText(g, box.getTextWhenNothingSelected(), label, label.getBounds(), true);
}

void OXComboBoxLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int width, int height)
{
    // Without translucent windows the corners would show the white that the framework fills the menu with.
    if (!juce::Desktop::canUseSemiTransparentWindows())
        g.fillAll(Palette::background);

    const auto bounds = juce::Rectangle(width, height).toFloat();
    g.setColour(menuFill);
    g.fillRoundedRectangle(bounds, menuCornerSize);
    g.setColour(menuOutline);
    // Half a pixel inwards keeps the one-pixel stroke wholly inside the window.
    g.drawRoundedRectangle(bounds.reduced(0.5f), menuCornerSize, 1.0f);
}

int OXComboBoxLookAndFeel::getPopupMenuBorderSize()
{
    return 5;
}

void OXComboBoxLookAndFeel::drawPopupMenuUpDownArrow(juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(0, 0, width, height);

    // The upper or lower half of a small menu covers the items that scroll beneath, and keeps the outline whole.
    const auto top = isScrollUpArrow ? 0 : -height;
    // With a height of 24 the menu drawn is 48 high. For the lower arrow the origin moves up by
    // 24, so the clip shows the lower half, and the chevron at 12 + 24 = 36 lands 12 below the top
    // of the clip.
    g.setOrigin(0, top);
    drawPopupMenuBackground(g, width, 2 * height);

    g.setColour(Palette::secondaryText);
    drawChevron(g, juce::Point(width / 2, height / 2 - top).toFloat(), {0.0f, isScrollUpArrow ? -4.0f : 4.0f});
}

void OXComboBoxLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardHeight,
                                                      int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardHeight > 0 ? standardHeight / 5 : 10;
        return;
    }

    const auto font = standardHeight > 0 ? fitFontToRow(getPopupMenuFont(), standardHeight) : getPopupMenuFont();
    // A text 100.2 wide asks for 101 + 20 = 121, while one of 470 would ask for 490 and is held to
    // 480.
    idealWidth = std::min(maxItemWidth, static_cast<int>(std::ceil(font.getStringWidthFloat(text))) + itemMargins);
    idealHeight = itemHeight;
}

void OXComboBoxLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                              const juce::String& text, const juce::String& shortcutText,
                                              const juce::Drawable* icon, const juce::Colour* textColour)
{
    auto colour = textColour != nullptr ? *textColour : findColour(juce::PopupMenu::textColourId);

    if (isSeparator)
    {
        g.setColour(colour.withAlpha(0.3f));
        g.fillRect(area.reduced(10, 0).withY(area.getCentreY()).withHeight(1));
        return;
    }

    // The highlight replaces a colour given by the item. The ticked colour, chosen further down,
    // beats both and is not dimmed for an inactive item.
    if (isHighlighted && isActive)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle(area.reduced(5, 1).toFloat(), Palette::cornerSize);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }

    // A narrow menu gives up less to its sides: an area 200 wide loses 6 on each, one 60 wide only
    // 4.
    auto row = area.reduced(1 + std::min(5, area.getWidth() / 20), 1);
    const auto font = fitFontToRow(getPopupMenuFont(), row.getHeight());
    const auto iconSize = static_cast<float>(row.getHeight()) / rowHeightPerFontHeight;

    if (icon != nullptr)
        icon->drawWithin(g, row.removeFromLeft(juce::roundToInt(iconSize)).toFloat(),
                         juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    // This gap is taken with or without an icon. In a row 26 high the icon gets 20 and the gap is
    // 10.
    row.removeFromLeft(juce::roundToInt(iconSize / 2.0f));
    g.setColour(isTicked ? findColour(tickedItemTextColourId) : colour.withMultipliedAlpha(isActive ? 1.0f : 0.5f));

    if (hasSubMenu)
    {
        const auto span = 0.6f * font.getAscent();
        const auto arrowArea = row.removeFromRight(static_cast<int>(span)).toFloat();
        drawChevron(g, {arrowArea.getX() - 2.0f, arrowArea.getCentreY()}, {span / 2.0f, 0.0f});
    }

    row.removeFromRight(3);
    g.setFont(font);
    g.drawText(text, row, juce::Justification::centredLeft, true);

    g.setFont(font.withHeight(font.getHeight() * 0.75f).withHorizontalScale(0.95f));
    g.drawText(shortcutText, row, juce::Justification::centredRight, true);
}

juce::Font VeridomeComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return Fonts::regular();
}

juce::Font VeridomeComboBoxLookAndFeel::getPopupMenuFont()
{
    return Fonts::regular();
}

juce::PopupMenu::Options VeridomeComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box,
                                                                                     juce::Label& label)
{
    // The label's height arrives as `standardHeight` in `getIdealPopupMenuItemSize`: at 20 a
    // separator is 4 high and the font is measured at 15.4 at most.
    return getMenuOptions(box).withStandardItemHeight(label.getHeight());
}

juce::PopupMenu::Options OXComboBoxLookAndFeel::getMenuOptions(juce::ComboBox& box)
{
    // With a single column a menu too tall for the screen scrolls, which is when
    // `drawPopupMenuUpDownArrow` comes into play.
    return juce::PopupMenu::Options()
        .withTargetComponent(box)
        .withDeletionCheck(box)
        .withInitiallySelectedItem(box.getSelectedId())
        .withMinimumWidth(box.getWidth())
        .withMaximumNumColumns(1);
}

} // namespace ostrel
