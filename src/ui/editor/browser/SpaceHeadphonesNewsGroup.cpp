/*
 * Builds three buttons and ties them to the "Selected View" parameter through a button group.
 * Clicks and select() both go through that group, so the parameter and the lit button are handled
 * in one place. The mark for unread news is separate state, set from outside and drawn over the
 * last button.
 */
#include "ui/editor/browser/SpaceHeadphonesNewsGroup.h"

#include "ui/editor/common/Drawing.h"

namespace ostrel
{

SpaceHeadphonesNewsGroup::SpaceHeadphonesNewsGroup(const ViewContext& context)
    : group(context.processor.getPrivateParameters(), getParameterId(ParameterIndex::SelectedView))
{
    struct Face
    {
        const char *text, *image, *tooltip;
    };

    // The order must match MainView, and News must stay last because the unread mark is placed by
    // `buttons.back()`.
    for (const auto& face : {Face{"Spaces", "Toggle_L_left_slice_png", "Listen over loudspeakers in a room"},
                             Face{"Headphones", "Toggle_L_center_slice_png", "Listen through other headphones"},
                             Face{"News", "Toggle_L_right_slice_png", "Read the news from OSTREL"}})
    {
        auto button = std::make_shared<OXOnOffButton>(ControlTag::none, context.getImage(face.image));
        button->setTexts(face.text);
        context.addControl(*this, *button, face.text, face.tooltip);
        buttons.push_back(button);
        // The button is already in the vector, so the keys start at 1.
        group.addButton(button, static_cast<int>(buttons.size()));
    }

    group.addListener(&context.listener);
}

void SpaceHeadphonesNewsGroup::select(MainView view)
{
    // The buttons have the keys 1, 2 and 3.
    group.setSelectedId(static_cast<int>(view) + 1, juce::sendNotificationSync);
}

void SpaceHeadphonesNewsGroup::setNewsUnread(bool isUnread)
{
    if (std::exchange(newsIsUnread, isUnread) == isUnread)
        return;

    buttons.back()->setDescription(isUnread ? "Unread" : "");
    repaint();
}

// Drawn after the children, as the button would otherwise cover the mark.
void SpaceHeadphonesNewsGroup::paintOverChildren(juce::Graphics& g)
{
    if (newsIsUnread)
        drawNewMark(g, buttons.back()->getBounds().getCentre().translated(26, 0));
}

void SpaceHeadphonesNewsGroup::resized()
{
    auto row = getLocalBounds();
    // Dividing what remains leaves no gap at the end: a width of 100 is split into 33, 33 and 34.
    for (auto left = static_cast<int>(buttons.size()); const auto& button : buttons)
        button->setBounds(row.removeFromLeft(row.getWidth() / left--));
}

} // namespace ostrel
