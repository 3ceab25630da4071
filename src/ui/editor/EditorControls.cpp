// What the editor does with each control. Those attached to a parameter need nothing here.

#include "constants/HelpLinks.h"
#include "session/ContentStatusHandler.h"
#include "storage/WebLink.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"

namespace ostrel
{
namespace
{

/** The privacy question waits until the user has had a look around. */
constexpr int spaceClicksBeforePrivacyQuestion = 4;

// Ties a link button's tag to the field of the session's tokens that may hold an address for it,
// and to the address used when that field is empty.
struct LinkRole
{
    ControlTag tag;
    juce::String TokensDescription::*accountLink;
    const char* builtInLink;
};

// Searched by tag in handleLinkClick. The news link and the binaural profile help have no entry,
// because the processor opens those itself.
constexpr std::array linkRoles{
    LinkRole{ControlTag::supportLink, &TokensDescription::online_support_form, HelpLinks::bugReport},
    LinkRole{ControlTag::accountLink, &TokensDescription::account_link, HelpLinks::account},
    LinkRole{ControlTag::privacyLink, &TokensDescription::privacy_link, HelpLinks::privacy},
    LinkRole{ControlTag::onlineGuideLink, &TokensDescription::online_guide_link, HelpLinks::onlineGuide}};

/** For a control whose tag is that of an on/off button. */
bool isOn(const OXControlBase& control)
{
    // The cast is unchecked, so this may be called only inside the case of a tag that belongs to
    // such a button.
    return static_cast<const OXTextButtonWithTag&>(control).getToggleState();
}

} // namespace

// Tiles are recognised by their class, as they carry no tag here. Every button, tile or not, then
// goes on to the base listener.
void VeridomeAudioProcessorEditor::buttonClicked(juce::Button* button)
{
    if (const auto* tile = dynamic_cast<ContentTile*>(button))
        handleTileClick(*tile);

    OXControlsListener::buttonClicked(button);
}

// Sorts by the kind of action before looking at the tag: a click is offered to all the click
// handlers, a combo box passes on its selected id, and of the sliders only the room ambience is
// taken. The static casts rely on the action matching the control's class.
void VeridomeAudioProcessorEditor::controlChanged(OXControlBase* control, ControlAction action)
{
    if (action == ControlAction::buttonClicked)
    {
        // Each of these ignores the tags of the others.
        equalisers.handleClick(*control);
        handleMainViewClick(*control);
        handleSessionClick(*control);
        handleSettingsClick(*control);
        handleLinkClick(*control);
    }
    else if (action == ControlAction::comboBoxChanged)
    {
        handleChoice(control->tag, static_cast<OXComboBoxWithTag*>(control)->getSelectedId());
    }
    else if (action == ControlAction::sliderValueChanged && control->tag == ControlTag::roomAmbience)
    {
        audioProcessor.setRoominess(static_cast<float>(static_cast<OXSliderWithTag*>(control)->getValue()));
    }
}

void VeridomeAudioProcessorEditor::handleMainViewClick(const OXControlBase& control)
{
    switch (control.tag)
    {
        case ControlTag::compensationSettings:
            return compensationSettings.setVisible(!compensationSettings.isVisible());
        case ControlTag::realTimeEngine:
            return audioProcessor.setSpatialEngineOn(isOn(control));
        case ControlTag::headTracking:
            return audioProcessor.setHeadtrackerOn(isOn(control));
        case ControlTag::thirdOrder:
        case ControlTag::fifthOrder:
            // Both order buttons land here, and the tag decides: the fifth order sets 5, the third
            // sets 3. The room controls are read again once the new order is set.
            audioProcessor.setSpatialEngineOrder(control.tag == ControlTag::fifthOrder ? 5 : 3);
            return roomControls.refresh();
        case ControlTag::spacesDirection:
            audioProcessor.setSpacesOrderDirection(isOn(control));
            // The browser reads the new order from the processor, so the setter has to come first.
            return browser.refresh();
        case ControlTag::headphonesDirection:
            audioProcessor.setHeadphonesOrderDirection(isOn(control));
            return browser.refresh();
        default:
            return;
    }
}

void VeridomeAudioProcessorEditor::handleSessionClick(const OXControlBase& control)
{
    switch (control.tag)
    {
        case ControlTag::openSignIn:
            return signInDialog.open();
        case ControlTag::signIn:
            return signInDialog.submit();
        case ControlTag::previewAction:
            return downloadOrPlayPreview();
        case ControlTag::synchronise:
            audioProcessor.startStartUpRoutine();
            // Shows the change at once; otherwise the session's views would wait for the next
            // timed poll, up to about a tenth of a second.
            return pollSession();
        case ControlTag::signOut:
            audioProcessor.getContentStatusHandler().logout();
            return pollSession();
        case ControlTag::checkForUpdates:
            updateDialog.check();
            return pollSession();
        default:
            return;
    }
}

void VeridomeAudioProcessorEditor::handleSettingsClick(const OXControlBase& control)
{
    switch (control.tag)
    {
        case ControlTag::settings:
            // The same button opens and closes the settings, and they always open from here on the
            // audio page.
            return settings.isVisible() ? settings.setVisible(false) : openSettings(SettingsComponent::Page::audio);
        case ControlTag::showOnboarding:
            return showOnboarding();
        case ControlTag::zeroLatency:
            return audioProcessor.setZeroLatency(isOn(control));
        case ControlTag::sendUsageData:
            return audioProcessor.setSendUsageData(isOn(control));
        case ControlTag::deleteContent:
            return deleteContentDialog.show();
        // Deleting takes two clicks: the first only shows the dialog, and this one clears the
        // content.
        case ControlTag::confirmDeleteContent:
            return audioProcessor.clearDynamicContent();
        case ControlTag::privacyAllow:
        case ControlTag::privacyRefuse:
            // Either answer is stored as the setting, and the question then counts as shown, so
            // handleTileClick does not raise it again.
            audioProcessor.setSendUsageData(control.tag == ControlTag::privacyAllow);
            return audioProcessor.getSettings().setPrivacyPopupShown();
        case ControlTag::privacySettingsLink:
            // Following the link also counts as having seen the question, but leaves the usage
            // data setting as it was.
            audioProcessor.getSettings().setPrivacyPopupShown();
            return openSettings(SettingsComponent::Page::options);
        default:
            return;
    }
}

void VeridomeAudioProcessorEditor::handleLinkClick(const OXControlBase& control)
{
    if (control.tag == ControlTag::newsLink)
        return audioProcessor.openNewsLink();

    if (control.tag == ControlTag::binauralProfileHelp)
        return audioProcessor.openBinauralProfileHelp();

    if (const auto role = std::ranges::find(linkRoles, control.tag, &LinkRole::tag); role != linkRoles.end())
    {
        // The arrow binds tighter than the member pointer operator, so this picks the token field
        // that the table entry names.
        const auto accountLink = audioProcessor.getContentStatusHandler().getTokens().*role->accountLink;
        openWebLink(accountLink.isNotEmpty() ? accountLink : role->builtInLink);
    }
}

// The first three cases ask the view for the chosen entry and leave the id unused. The filters and
// orders store the id itself, then have the browser read the list again.
void VeridomeAudioProcessorEditor::handleChoice(ControlTag tag, int item)
{
    switch (tag)
    {
        case ControlTag::playbackSystem:
            return audioProcessor.selectPlaybackSystem(roomPicture.getChosenPlaybackSystem());
        case ControlTag::compensation:
            return audioProcessor.selectHeadphoneCompensation(bottomBar.getChosenCompensation());
        case ControlTag::binauralProfile:
            return audioProcessor.selectBinauralProfile(bottomBar.getChosenProfile());
        case ControlTag::spacesFilter:
            audioProcessor.setSpacesFilter(item);
            return browser.refresh();
        case ControlTag::spacesOrder:
            audioProcessor.setSpacesOrder(item);
            return browser.refresh();
        case ControlTag::headphonesFilter:
            audioProcessor.setHeadphonesFilter(item);
            return browser.refresh();
        case ControlTag::headphonesOrder:
            audioProcessor.setHeadphonesOrder(item);
            return browser.refresh();
        default:
            return;
    }
}

// Playable content starts at once, and anything else opens in the preview dialog. The click counts
// towards the privacy question either way.
void VeridomeAudioProcessorEditor::handleTileClick(const ContentTile& tile)
{
    const auto item = tile.getItem();
    if (item->isPlayable())
        play(tile.getKind(), item->ID);
    else
        previewDialog.showItem(tile.getKind(), item);

    // The order of the tests matters: the counter goes up only for a space tile. Since it is
    // compared for equality, the question can come at the fourth such click but not at the fifth,
    // even if it is still unanswered.
    if (tile.getKind() == eDCType::Spaces && ++spaceTileClicks == spaceClicksBeforePrivacyQuestion
        && !audioProcessor.getSettings().get().privacyPopupShown)
        privacyPopup.setVisible(true);
}

// Shared by the tiles and the preview dialog. Any kind other than a space is selected as a
// headphone emulation, so a new kind would need its own branch.
void VeridomeAudioProcessorEditor::play(eDCType kind, juce::int64 id)
{
    if (kind == eDCType::Spaces)
        audioProcessor.selectEnvironment(id);
    else
        audioProcessor.selectHeadphoneEmulation(id);

    // The processor's own report may be a tenth of a second away, which a click would show.
    refreshViews();
}

// Serves the preview dialog's action button, whose effect depends on the moment of the click: it
// plays what is playable, asks for a sign-in when there is none, and otherwise starts the
// download.
void VeridomeAudioProcessorEditor::downloadOrPlayPreview()
{
    const auto kind = previewDialog.getKind();
    const auto item = previewDialog.getItem();
    auto& session = audioProcessor.getContentStatusHandler();

    if (item->isPlayable())
    {
        previewDialog.setVisible(false);
        play(kind, item->ID);
    }
    else if (!session.getTokens().loginSuccessful)
    {
        // No download is started or remembered on this path.
        signInDialog.open();
    }
    else
    {
        session.startDownload(item->ID, kind, toContentDescription(kind, *item));
        // Called directly so that the views react to the click without waiting for pollDownloads.
        showDownloadProgress();
    }
}

// The equalisers and the settings exclude each other: they are closed here, and their onOpened
// callback hides the settings in turn.
void VeridomeAudioProcessorEditor::openSettings(SettingsComponent::Page page)
{
    equalisers.close();
    settings.setVisible(true);
    settings.showPage(page);
}

void VeridomeAudioProcessorEditor::showOnboarding()
{
    // The tour points at the main views, so nothing may lie over them.
    equalisers.close();
    // A click on the onboarding control comes here directly, without waiting for a turn, so these
    // may still be open.
    for (auto* cover : std::initializer_list<juce::Component*>{&settings, &compensationSettings, &previewDialog})
        cover->setVisible(false);

    onboarding.show();
}

} // namespace ostrel
