#pragma once

#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/menus/OXButtonsGroupAlias.h"

namespace ostrel
{

/** The choices of the parameter "Selected View". */
enum class MainView
{
    spaces,
    headphones,
    news
};

/** The three buttons that set "Selected View", with the mark of unread news. */
class SpaceHeadphonesNewsGroup : public juce::Component
{
public:
    explicit SpaceHeadphonesNewsGroup(const ViewContext& context);

    /** Sets "Selected View" at once, where a click on its button reaches the parameter a message later. */
    void select(MainView view);

    void setNewsUnread(bool isUnread);
    bool showsUnreadNews() const noexcept { return newsIsUnread; }

    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

private:
    OXButtonsGroupAlias group;
    std::vector<std::shared_ptr<OXOnOffButton>> buttons;
    bool newsIsUnread = false;
};

} // namespace ostrel
