/*
 * Shows the library's single news item, or a centred note if there is none. A refresh copies the
 * texts into child components and keeps the picture, which paint() draws itself in the area that
 * resized() sets aside. All children start hidden, so nothing appears before the first refresh.
 */
#include "ui/editor/browser/NewsView.h"

#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/SessionState.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

NewsView::NewsView(const ViewContext& viewContext)
    : context(viewContext), link(ControlTag::newsLink, context.getImage("Button_L_png"))
{
    styleLabel(title, Fonts::bold(14.0f), Palette::text);
    styleLabel(subtitle, Fonts::regular(), Palette::greyedText);
    styleParagraph(text);
    text.setTitle("News text");
    addChildComponent(title);
    addChildComponent(subtitle);
    addChildComponent(text);
    context.addControl(*this, link, "News link", "Open this in your browser");
}

void NewsView::refresh()
{
    const auto stored = context.getLibrary().getNews();
    // Without news an empty record stands in, so the texts of an earlier item do not linger in the
    // hidden children.
    const auto news = stored.value_or(NewsDescription{});
    hasNews = stored.has_value();

    picture = context.getLibrary().getImages().getImage(news.ImgName);
    title.setText(applyDisplayNameReplacements(news.Title), juce::dontSendNotification);
    subtitle.setText(applyDisplayNameReplacements(news.Subtitle), juce::dontSendNotification);
    text.setText(applyDisplayNameReplacements(news.Text), false);
    link.setTexts(news.LinkText.isEmpty() ? "Read more" : applyDisplayNameReplacements(news.LinkText));

    for (auto* child : getChildren())
        child->setVisible(hasNews);
    // This has to follow the loop, which shows the link along with all the other children.
    link.setVisible(news.Link.isNotEmpty());

    // The layout depends on the link's visibility and text, which can change while the size of the
    // view does not.
    resized();
    repaint();
}

void NewsView::paint(juce::Graphics& g)
{
    if (hasNews)
        drawContentPicture(g, picture.get(), pictureArea, Palette::cornerSize, pictureRequests);
    else
        drawEmptyNote(g, getLocalBounds(), "No news",
                      SessionState::read(context.processor).hasBackend
                          ? "News arrives when you are signed in and synchronise."
                          : "News comes from the OSTREL server, and none is set up.");
}

void NewsView::resized()
{
    auto area = getLocalBounds().withTrimmedRight(14).withTrimmedBottom(14);
    pictureArea = area.removeFromTop(130);
    area.removeFromTop(10);

    title.setBounds(area.removeFromTop(20));
    subtitle.setBounds(area.removeFromTop(18));
    if (link.isVisible())
    {
        // The button grows with its text but never falls below 124: a text 60 wide gives 124, one
        // 100 wide gives 140.
        const auto textWidth = Fonts::regular().getStringWidth(link.getButtonText());
        link.setBounds(area.removeFromBottom(28).removeFromLeft(std::max(124, textWidth + 40)));
    }
    // The text comes last and takes whatever height is left, which is more when there is no link.
    text.setBounds(area.reduced(0, 6));
}

} // namespace ostrel
