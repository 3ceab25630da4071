/*
 * Presents the current selection as a large picture with a name and a detail line over its foot,
 * and a playback system menu when a space is playing. A refresh picks one of three states, a
 * space, a playable headphone emulation or nothing, and each sets the picture, its fallback and
 * both texts. Layout and painting then follow from the menu's visibility, which refresh() sets
 * last.
 */
#include "ui/editor/main/SpaceBigImgView.h"

#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/Layout.h"
#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"

namespace ostrel
{

SpaceBigImgView::SpaceBigImgView(const ViewContext& viewContext)
    : context(viewContext),
      playbackSystems(ControlTag::playbackSystem, nullptr, context.getImage("VERIDOME_menu_bl_d_png"))
{
    // An opaque component must cover its whole area, which the fillAll() at the start of paint()
    // guarantees.
    setOpaque(true);
    styleLabel(nameLabel, Fonts::bold(20.0f), juce::Colours::white);
    styleLabel(detailLabel, Fonts::regular(), Palette::secondaryText);
    nameLabel.setComponentID("playing");
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(detailLabel);

    playbackSystems.disableMouseWheel();
    context.addControl(*this, playbackSystems, "Playback system", "Choose the loudspeakers that play in this space");
}

void SpaceBigImgView::refresh()
{
    const auto id = context.getSelected(kSelectedEnvironment);
    const auto space = context.getPlayingSpace();
    const auto headphones = context.getLibrary().getHeadphones(id);

    // A playing space takes precedence over headphones. Id 0 means that nothing is selected; any
    // other id that yields neither a space nor playable headphones is reported as not installed.
    if (space != nullptr)
        showSpace(*space);
    else if (headphones != nullptr && headphones->description.isPlayable())
        showItem(headphones->description, headphones->description.BigImage, "Headphone emulation");
    else
        showNothing(id != 0);

    playbackSystems.setVisible(space != nullptr);
    // Changing the menu's visibility does not trigger a layout, yet the labels' width depends on
    // it, so the layout is run by hand.
    resized();
    repaint();
}

juce::int64 SpaceBigImgView::getChosenPlaybackSystem() const
{
    return playbackSystemIds.toContent(playbackSystems.getSelectedId());
}

void SpaceBigImgView::showSpace(const SpaceContentDescription& space)
{
    playbackSystems.clear(juce::dontSendNotification);
    for (const auto& [position, system] : space.playbackSystems)
    {
        // A system without a name is called after its key in the map, such as "System 2", while
        // the menu item still carries the system's own id.
        const auto name = system.Name.isEmpty() ? "System " + juce::String(position) : system.Name;
        playbackSystems.addItem(applyDisplayNameReplacements(name), playbackSystemIds.toItem(system.ID));
    }

    const auto selected = context.getSelected(kSelectedSpacePlaybackSystem);
    playbackSystems.setSelectedId(playbackSystemIds.toItem(selected), juce::dontSendNotification);

    // The stored system may not belong to this space. The lookup then gives null, and the item's
    // preview picture can step in through showItem().
    const auto* system = space.findPlaybackSystem(selected);
    showItem(space, system != nullptr ? system->ImageName : juce::String(), "Space");
}

void SpaceBigImgView::showItem(const ListedItemDescription& item, const juce::String& pictureKey,
                               const juce::String& kind)
{
    const auto& pictures = context.getLibrary().getImages();
    picture = pictures.getImage(pictureKey);
    fallback = pictures.getImage(item.PreviewDialogImage);
    // Covers a picture that is missing now. One that is found but refused later is dealt with in
    // paint(), which is why the fallback is kept as well.
    if (picture == nullptr)
        picture = fallback;

    nameLabel.setText(applyDisplayNameReplacements(item.Name), juce::dontSendNotification);
    detailLabel.setText(item.Tooltip.isEmpty() ? kind : applyDisplayNameReplacements(item.Tooltip),
                        juce::dontSendNotification);
}

void SpaceBigImgView::showNothing(bool selectionIsMissing)
{
    picture = context.getImage("VERIDOME_Startscreen_jpg");
    fallback = nullptr;
    nameLabel.setText(selectionIsMissing ? "The selection is not installed" : "Nothing selected",
                      juce::dontSendNotification);
    detailLabel.setText("Choose a space or a pair of headphones.", juce::dontSendNotification);
}

void SpaceBigImgView::paint(juce::Graphics& g)
{
    g.fillAll(Palette::background);
    // A system's drawing that turns out to be refused gives way to the item's picture, as a missing one does.
    const auto& shown = picture != nullptr && picture->isRefused() ? fallback : picture;
    drawContentPicture(g, shown.get(), getLocalBounds(), 0.0f, pictureRequests);

    // Keeps the texts legible on a bright picture.
    const auto scrim = getLocalBounds().removeFromBottom(130).toFloat();
    // The shade goes from clear at the top to 0.88 at the bottom. The extra stop makes it 0.62
    // halfway down, at 65 of 130 pixels, where a plain gradient would reach just 0.44; the texts
    // stand in that lower part.
    juce::ColourGradient shade =
        juce::ColourGradient::vertical(juce::Colours::transparentBlack, juce::Colours::black.withAlpha(0.88f), scrim);
    shade.addColour(0.5, juce::Colours::black.withAlpha(0.62f));
    g.setGradientFill(shade);
    g.fillRect(scrim);

    if (playbackSystems.isVisible())
        drawCaption(g, "Playback system", playbackSystems);
}

void SpaceBigImgView::resized()
{
    // The foot is 48 high, 28 for the name and 20 for the detail, and ends 16 above the bottom
    // edge. Each removeFrom call shrinks it, so the order matters: a visible menu first takes 196
    // and a gap of 16, turning a foot of 560 into 348 for the labels.
    auto foot = getLocalBounds().reduced(Layout::margin, 16).removeFromBottom(48);
    if (playbackSystems.isVisible())
    {
        playbackSystems.setBounds(foot.removeFromRight(196).removeFromBottom(28));
        foot.removeFromRight(16);
    }

    nameLabel.setBounds(foot.removeFromTop(28));
    detailLabel.setBounds(foot);
}

} // namespace ostrel
