#pragma once

#include "ui/editor/common/PictureRequests.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"

namespace ostrel
{

/** The news item with its picture and its link, or a note that there is none. */
class NewsView : public juce::Component
{
public:
    explicit NewsView(const ViewContext& viewContext);

    void refresh();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const ViewContext context;
    bool hasNews = false;
    std::shared_ptr<OXImage> picture;
    juce::Rectangle<int> pictureArea;
    PictureRequests pictureRequests{*this};
    juce::Label title, subtitle;
    juce::TextEditor text;
    OXKickButton link;
};

} // namespace ostrel
