/*
 * Stacks the selector above three views that share one area, and shows the view named by the
 * "Selected View" parameter. That parameter is the only record of the choice: the panel reads it
 * afresh each time and keeps no copy. A full refresh updates the views first and then their
 * visibility, while a progress refresh reaches only the two browsers.
 */
#include "ui/editor/browser/BrowserPanel.h"

namespace ostrel
{

BrowserPanel::BrowserPanel(const ViewContext& viewContext)
    : context(viewContext), selector(context), spaces(context, eDCType::Spaces),
      headphones(context, eDCType::Headphones), news(context)
{
    setOpaque(true);
    addAndMakeVisible(selector);
    addChildComponent(spaces);
    addChildComponent(headphones);
    addChildComponent(news);
}

void BrowserPanel::refresh()
{
    spaces.refresh();
    headphones.refresh();
    news.refresh();
    showSelectedView();
}

void BrowserPanel::refreshProgress()
{
    spaces.refreshProgress();
    headphones.refreshProgress();
}

void BrowserPanel::showSelectedView()
{
    const auto view = getSelectedView();
    spaces.setVisible(view == MainView::spaces);
    headphones.setVisible(view == MainView::headphones);
    news.setVisible(view == MainView::news);

    // Visibility must be settled before this point, since it decides whether unread news is marked
    // as read or gets its mark on the selector.
    const auto item = context.getLibrary().getNews();
    const auto isUnread = item.has_value() && !item->WasRead;
    if (isUnread && news.isVisible())
        context.processor.markNewsRead();
    selector.setNewsUnread(isUnread && !news.isVisible());
}

void BrowserPanel::select(MainView view)
{
    if (view == getSelectedView())
        return;

    // The editor's timer would show the view a tick later, behind the tour's page and under the lit button.
    selector.select(view);
    showSelectedView();
}

MainView BrowserPanel::getSelectedView() const
{
    // The parameter's values 0, 1 and 2 match the order of MainView.
    return static_cast<MainView>(
        juce::roundToInt(context.processor.getParameterRealValue(ParameterIndex::SelectedView)));
}

void BrowserPanel::paint(juce::Graphics& g)
{
    g.fillAll(Palette::background);
}

void BrowserPanel::resized()
{
    // The views reach further right than the selector, to make room for their scroll bars.
    auto area = getLocalBounds().withTrimmedLeft(18).withTrimmedRight(4).withTrimmedTop(14);
    // The selector ends 4 + 14 = 18 pixels from the right edge, as far as it starts from the left.
    selector.setBounds(area.removeFromTop(28).withTrimmedRight(14));
    area.removeFromTop(10);

    for (auto* view : std::initializer_list<juce::Component*>{&spaces, &headphones, &news})
        view->setBounds(area);
}

} // namespace ostrel
