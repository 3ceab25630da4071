/*
 * Declares the editor that stands between the processor and the user. Calls reach it as reports
 * from the processor, as actions on controls and as timer ticks, and they end in a refresh of the
 * views or in a call to the processor. The members' order matters: the context is built from the
 * processor reference and handed to the views, and the list of overlays at the end points to
 * dialogs above it.
 */
#pragma once

#include "processor/EditorListener.h"
#include "ui/editor/browser/BrowserPanel.h"
#include "ui/editor/dialogs/AdDialog.h"
#include "ui/editor/dialogs/DeleteContentDialog.h"
#include "ui/editor/dialogs/EqualiserDialogs.h"
#include "ui/editor/dialogs/OverlayTurns.h"
#include "ui/editor/dialogs/PreviewDialog.h"
#include "ui/editor/dialogs/SignInDialog.h"
#include "ui/editor/dialogs/UpdateNotice.h"
#include "ui/editor/main/BottomBarComponent.h"
#include "ui/editor/main/MetersView.h"
#include "ui/editor/main/RoomControlsComponent.h"
#include "ui/editor/main/SpaceBigImgView.h"
#include "ui/editor/main/TopBarComponent.h"
#include "ui/editor/settings/SettingsComponent.h"
#include "ui/widgets/OXPluginEditorBase.h"
#include "ui/widgets/dialogs/CompensationSettingsComponent.h"
#include "ui/widgets/dialogs/OXOnBoardingView.h"
#include "ui/widgets/dialogs/PrivacyPopupComponent.h"
#include "ui/widgets/dialogs/SmallDialog.h"
#include "ui/widgets/dialogs/SomeErrorDialog.h"
#include "ui/widgets/look/VeridomeLookAndFeel.h"
#include "ui/widgets/panels/OXTooltipComponent.h"

namespace ostrel
{

/** The editor of both deliverables: it puts the views together and routes their controls to the processor.

    It keeps no state of the product. Everything that it shows is read from the processor, when it opens as at any later
    time, and nothing in the background refers to it, so it may be closed at any moment. Message thread.
*/
class VeridomeAudioProcessorEditor final : public OXPluginEditorBase, public EditorListener
{
public:
    // Keeps a reference to the owner, which must therefore outlive the editor. The audio status is
    // passed on to the settings alone.
    explicit VeridomeAudioProcessorEditor(VeridomeAudioProcessor& owner, const AudioStatusSource& audioStatus = {});
    ~VeridomeAudioProcessorEditor() override;

    // From the processor

    void updateFromNonParamsData(bool fromStoredState, bool fromPreset) override;
    void contentChanged() override;
    void checkAsyncDownloadResults(const DownloadNamesMap& outcomes) override;
    // Carries no result; the outcome is read from the session by the poll that this triggers.
    void loginResultArrived() override;
    void updateOfferArrived(const SoftwareUpdateDescription& offer) override;
    void setStartUpState(const StartUpState& state) override;
    void showOutputEQ() override;
    // The id is not used, because the equalisers and the room controls read the current state
    // themselves.
    void showRoomEQ(juce::int64 spaceId) override;

    // From the user (EditorControls.cpp)

    /** Tiles are plain buttons, and arrive here. */
    void buttonClicked(juce::Button* button) override;
    void controlChanged(OXControlBase* control, ControlAction action) override;

private:
    void addViews();
    void addDialogs();
    void refreshViews();

    // Runs the base class's callback first, which an override would otherwise cut off.
    void timerCallback() override;
    void parameterChanged(ParameterIndex index) override;
    void privateParameterChanged(ParameterIndex index) override;
    // Called by the timer and also right after a click or report that affects the session, so it
    // has to bear being repeated at any time.
    void pollSession();
    void pollDownloads();
    void showDownloadProgress();

    void handleMainViewClick(const OXControlBase& control);
    void handleSessionClick(const OXControlBase& control);
    void handleSettingsClick(const OXControlBase& control);
    void handleLinkClick(const OXControlBase& control);
    void handleChoice(ControlTag tag, int item);
    void handleTileClick(const ContentTile& tile);
    // The id has to belong to the given kind, which decides the selection that it is passed to.
    void play(eDCType kind, juce::int64 id);
    void downloadOrPlayPreview();
    void openSettings(SettingsComponent::Page page);
    void showOnboarding();

    VeridomeAudioProcessor& audioProcessor;
    // Has to stay above the views, which receive it in their initialisers.
    const ViewContext context;
    // Declared before the views, so it is destroyed after them.
    VeridomeLookAndFeel productLook;

    TopBarComponent topBar;
    SpaceBigImgView roomPicture{context};
    BrowserPanel browser{context};
    OXComponentWithBackgroundImg lowerPanel{context.getImage("bottomPanel_png")};
    BottomBarComponent bottomBar{context};
    RoomControlsComponent roomControls{context};
    MetersView meters{context};
    OXTooltipComponent tooltipLine;

    SettingsComponent settings;
    EqualiserDialogs equalisers{context};
    CompensationSettingsComponent compensationSettings;
    PrivacyPopupComponent privacyPopup{images, *this};
    OXOnBoardingView onboarding{images};
    AdDialog adDialog{context};
    PreviewDialog previewDialog{context};
    SignInDialog signInDialog{context};
    DeleteContentDialog deleteContentDialog{context};
    UpdateNotice updateDialog{context};
    SmallDialog noticeDialog{images};
    // Not opened through the turns, so an error can appear over another open dialog.
    SomeErrorDialog errorDialog{images};
    // Holds pointers to the dialogs, so it is declared after them and destroyed first. The
    // settings, the equalisers and the compensation settings are not on the list.
    OverlayTurns turns{{&privacyPopup, &onboarding, &adDialog, &previewDialog, &signInDialog, &deleteContentDialog,
                        &updateDialog, &noticeDialog, &errorDialog}};

    // Ticks since this editor opened; the remainder of a division picks those that update the
    // meters or poll.
    unsigned timerTicks = 0;
    // Counts for this editor only. Three clicks, a closed editor and one more click do not bring
    // up the privacy question, as the new editor starts again from 0.
    int spaceTileClicks = 0;
};

} // namespace ostrel
