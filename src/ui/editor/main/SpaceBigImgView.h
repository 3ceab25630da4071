#pragma once

#include "ui/editor/common/MenuIds.h"
#include "ui/editor/common/PictureRequests.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/menus/OXComboBox.h"

namespace ostrel
{

/** The picture and the name of what is playing, with the menu of a space's playback systems. */
class SpaceBigImgView : public juce::Component
{
public:
    explicit SpaceBigImgView(const ViewContext& viewContext);

    void refresh();

    /** The id of the playback system that the menu shows. */
    juce::int64 getChosenPlaybackSystem() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showSpace(const SpaceContentDescription& space);
    void showItem(const ListedItemDescription& item, const juce::String& pictureKey, const juce::String& kind);
    void showNothing(bool selectionIsMissing);

    const ViewContext context;
    std::shared_ptr<OXImage> picture;
    std::shared_ptr<OXImage> fallback; ///< The item's own picture, for a system's picture that is refused.
    juce::Label nameLabel, detailLabel;
    OXComboBox playbackSystems;
    MenuIds playbackSystemIds;
    PictureRequests pictureRequests{*this};
};

} // namespace ostrel
