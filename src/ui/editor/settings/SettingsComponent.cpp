/*
 * Shows one settings page at a time beside a column of page buttons. The buttons, the pages and
 * SettingsTabNames share one index, which is also the offset of a button's tag from
 * settingsFirstPage. A click goes through controlChanged to showPage, which switches the pages and
 * refreshes the new one; later calls of refresh keep the open page current. The close button and
 * Escape both end in setVisible.
 */
#include "ui/editor/settings/SettingsComponent.h"

#include "constants/Lists.h"
#include "ui/editor/common/Layout.h"
#include "ui/editor/settings/SettingsPages.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{
namespace
{

constexpr int navigationWidth = 204;
constexpr int headingHeight = 56;

} // namespace

SettingsComponent::SettingsComponent(const ViewContext& viewContext, const AudioStatusSource& audioStatus)
    : context(viewContext), background(context.getImage("Settings_background_png")),
      pages(createSettingsPages(context, audioStatus)), close(ControlTag::settingsClose, context.getImage("xclose_svg"))
{
    // Names this view as the receiver for its own buttons; the pages were built with the outer
    // context and report there.
    const ViewContext ownContext{context.processor, context.images, *this};

    for (const auto& name : SettingsTabNames)
    {
        // The size is read before the button is added, so the first button gets tag 85 and the
        // second 86.
        auto* button = pageButtons.add(std::make_unique<OXKickButton>(
            ControlTag::settingsFirstPage + pageButtons.size(), context.getImage("VERIDOME_trigger_L_bl_png")));
        button->setTexts(name);
        ownContext.addControl(*this, *button, name);
    }

    styleLabel(heading, Fonts::bold(14.0f), Palette::text);
    addAndMakeVisible(heading);
    for (const auto& page : pages)
        addChildComponent(*page);

    ownContext.addControl(*this, close, "Close settings");
    setOpaque(true);
}

void SettingsComponent::setVisible(bool shouldBeVisible)
{
    // Acts as if the first page button had been clicked, so the first page is current before the
    // view appears. This needs at least one page button, since controlChanged reads the control's
    // tag.
    controlChanged(pageButtons.getFirst(), ControlAction::buttonClicked);
    FocusTakingOverlay::setVisible(shouldBeVisible);
}

void SettingsComponent::showPage(Page page)
{
    const auto shown = static_cast<int>(page);
    for (int index = 0; index < pageButtons.size(); ++index)
    {
        pageButtons[index]->setToggleState(index == shown, juce::dontSendNotification);
        pages[index]->setVisible(index == shown);
    }

    heading.setText(SettingsTabNames[shown], juce::dontSendNotification);
    // Has to follow the loop: refresh skips hidden pages, so a page is brought up to date when it
    // is turned to.
    refresh(SessionState::read(context.processor));
}

void SettingsComponent::refresh(const SessionState& session)
{
    for (const auto& page : pages)
        if (page->isVisible())
            page->refresh(session);
}

void SettingsComponent::controlChanged(OXControlBase* control, ControlAction action)
{
    if (action != ControlAction::buttonClicked)
        return;

    // Tag 87 gives 2, the version page. The close button, at 84, gives -1 and is caught first;
    // other tags fall outside the range and are ignored.
    const auto page = control->tag - ControlTag::settingsFirstPage;
    if (control->tag == ControlTag::settingsClose)
        setVisible(false);
    else if (juce::isPositiveAndBelow(page, pageButtons.size()))
        showPage(static_cast<Page>(page));
}

bool SettingsComponent::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    setVisible(false);
    return true;
}

void SettingsComponent::paint(juce::Graphics& g)
{
    g.fillAll(Palette::background);
    drawOXImage(g, background.get(), getLocalBounds().withHeight(getHeight() + 1));

    g.setColour(Palette::divider);
    g.fillRect(navigationWidth, 0, 1, getHeight());

    g.setColour(Palette::greyedText);
    g.setFont(Fonts::bold(14.0f));
    g.drawText("Settings", Layout::margin, 0, navigationWidth, headingHeight, juce::Justification::centredLeft);
}

void SettingsComponent::resized()
{
    auto area = getLocalBounds();
    auto navigation = area.removeFromLeft(navigationWidth).reduced(Layout::margin, 0).withTrimmedTop(headingHeight);
    for (auto* button : pageButtons)
        button->setBounds(navigation.removeFromTop(36).withHeight(28));

    close.setTopRightPosition(getWidth() - 8, 4);
    area.reduce(2 * Layout::margin, 0);
    heading.setBounds(area.removeFromTop(headingHeight));
    // Sets the place and the width; each page keeps the height it has.
    for (const auto& page : pages)
        page->setBounds(area.withHeight(page->getHeight()));
}

} // namespace ostrel
