#pragma once

#include "ui/editor/browser/ContentBrowser.h"
#include "ui/editor/browser/NewsView.h"
#include "ui/editor/browser/SpaceHeadphonesNewsGroup.h"

namespace ostrel
{

/** The view selector, and below it whichever of the two browsers and the news is selected. */
class BrowserPanel : public juce::Component
{
public:
    explicit BrowserPanel(const ViewContext& viewContext);

    void refresh();
    void refreshProgress();

    /** Follows "Selected View". News that comes into view counts as read. */
    void showSelectedView();

    /** Selects a view and shows it at once, unless it is selected. */
    void select(MainView view);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    MainView getSelectedView() const;

    const ViewContext context;
    SpaceHeadphonesNewsGroup selector;
    ContentBrowser spaces, headphones;
    NewsView news;
};

} // namespace ostrel
