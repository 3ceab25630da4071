/*
 * Builds the editor, fills its views and keeps them in step with the processor. Most reports from
 * the processor only trigger a refresh, in which the views read the current values for themselves.
 * What is not reported is polled from one timer, at a different rate for dialogs, meters and
 * session. The onboarding tour, update offers and the maintenance notice go through a shared queue
 * of turns, while errors are shown directly.
 */
#include "ui/editor/VeridomeAudioProcessorEditor.h"

#include "content/VeridomeDCParserDownloader.h"
#include "session/ContentStatusHandler.h"
#include "ui/editor/common/Layout.h"

namespace ostrel
{
namespace
{

constexpr int tickInMs = 20;
// Counted in ticks of 20 ms: the meters move about every 40 ms, and session and downloads are
// polled about every 100 ms.
constexpr unsigned ticksPerMeterUpdate = 2;
constexpr unsigned ticksPerPoll = 5;

} // namespace

// The top bar's callback uses errorDialog, a member constructed after the top bar, so it must not
// be called until construction is complete.
VeridomeAudioProcessorEditor::VeridomeAudioProcessorEditor(VeridomeAudioProcessor& owner,
                                                           const AudioStatusSource& audioStatus)
    : OXPluginEditorBase(owner), audioProcessor(owner), context{owner, images, *this},
      topBar(context, [this](const auto& title, const auto& message) { errorDialog.showError(title, message); }),
      settings(context, audioStatus), compensationSettings(images, *this, owner.getPrivateParameters())
{
    context.getLibrary().registerContentImages();

    setLookAndFeel(&productLook);
    setOpaque(true);
    setDesignBounds(Layout::editor);
    content.setBounds(Layout::editor);
    addAndMakeVisible(content);
    addViews();
    addDialogs();

    // Whatever the processor reported while no editor was open was dropped, so all that the views show is read afresh;
    // a notice of what happened meanwhile, such as the backend's maintenance, is not given.
    refreshViews();
    meters.refresh();
    bottomBar.showCompensationModified(compensationSettings.isModified());
    pollSession();

    // Started last, so the first tick finds every view in place and filled.
    startTimer(tickInMs);
}

VeridomeAudioProcessorEditor::~VeridomeAudioProcessorEditor()
{
    stopTimer();
    // The look is a member and is destroyed before the base component, which must not keep
    // pointing at it.
    setLookAndFeel(nullptr);
}

void VeridomeAudioProcessorEditor::addViews()
{
    // Later views lie in front of earlier ones, so the lower panel has to be added before the
    // views that stand on it.
    const auto add = [this](juce::Component& view, juce::Rectangle<int> bounds)
    {
        view.setBounds(bounds);
        content.addAndMakeVisible(view);
    };

    // Keeps the panel's size and moves it until its bottom edge meets the editor's.
    add(lowerPanel, lowerPanel.getBounds().withBottomY(Layout::editor.getBottom()));
    add(topBar, Layout::topBar);
    add(roomPicture, Layout::roomPicture);
    add(browser, Layout::browser);
    add(bottomBar, Layout::bottomBar);
    add(roomControls, Layout::roomControls);
    add(meters, Layout::meters);
    add(tooltipLine, Layout::tooltipLine);

    // The editor's own line stays an empty black strip for good; only the equaliser's line names what is under the
    // mouse.
    tooltipLine.hideTip();
}

void VeridomeAudioProcessorEditor::addDialogs()
{
    // From the back to the front.
    const auto add = [this](juce::Component& dialog, juce::Rectangle<int> bounds)
    {
        dialog.setBounds(bounds);
        // Unlike addAndMakeVisible, this leaves the dialog hidden until something shows it.
        content.addChildComponent(dialog);
    };

    add(settings, Layout::stage);
    equalisers.addTo(content);
    add(compensationSettings, Layout::compensationSettings);
    add(privacyPopup, Layout::privacyPopup);
    for (auto* overlay : std::initializer_list<juce::Component*>{&onboarding, &adDialog, &previewDialog, &signInDialog,
                                                                 &deleteContentDialog, &updateDialog, &noticeDialog})
        add(*overlay, Layout::editor);

    errorDialog.setBounds(Layout::editor);
    // A child of the editor itself, added after the content, so an error lies over all other
    // dialogs.
    addChildComponent(errorDialog);

    equalisers.onOpened = [this] { settings.setVisible(false); };
    equalisers.onEdited = [this]
    {
        bottomBar.refreshOutputEQCurve();
        roomControls.refresh();
    };

    compensationSettings.setAnchor(&bottomBar.getCompensationSettingsButton());
    privacyPopup.setColours(Palette::outline, Palette::panel);
    // The only dialog here that can be visible as soon as the editor opens.
    adDialog.setVisible(adDialog.hasPictures());

    constexpr int headphonesPage = 3;
    // The browser follows the tour: page 3 brings up the headphones, and any other page the
    // spaces.
    onboarding.onPageShown = [this](int page)
    { browser.select(page == headphonesPage ? MainView::headphones : MainView::spaces); };

    updateDialog.onCheckFailed = [this] {
        errorDialog.showError("Could not check for updates",
                              "The OSTREL server did not answer. Please try again later.");
    };
    updateDialog.onDue = [this] { turns.open(updateDialog, [this] { updateDialog.show(); }); };
    // Follows the callbacks, so that they are in place if a stored offer is due at once.
    updateDialog.takeStoredOffer();
}

// Leaves out the meters and the session, which are brought up to date by meters.refresh and
// pollSession.
void VeridomeAudioProcessorEditor::refreshViews()
{
    roomPicture.refresh();
    browser.refresh();
    bottomBar.refresh();
    roomControls.refresh();
    equalisers.refresh();
    previewDialog.refresh();
}

// A stored state and a preset are treated alike, since everything is read afresh in both cases.
void VeridomeAudioProcessorEditor::updateFromNonParamsData(bool, bool)
{
    refreshViews();
}

void VeridomeAudioProcessorEditor::contentChanged()
{
    refreshViews();
}

// Gathers all failures of a batch into one message, with their texts separated by commas. A batch
// without failures shows nothing.
void VeridomeAudioProcessorEditor::checkAsyncDownloadResults(const DownloadNamesMap& outcomes)
{
    juce::StringArray failures;
    for (const auto& [id, outcome] : outcomes)
        if (!outcome.success)
            failures.add(outcome.text);

    if (!failures.isEmpty())
        errorDialog.showError("Problem with content download",
                              "There was problem downloading some content: \n" + failures.joinIntoString(", ") + ".");
}

void VeridomeAudioProcessorEditor::loginResultArrived()
{
    pollSession();
}

void VeridomeAudioProcessorEditor::updateOfferArrived(const SoftwareUpdateDescription& offer)
{
    updateDialog.offerArrived(offer);
}

void VeridomeAudioProcessorEditor::setStartUpState(const StartUpState& state)
{
    // A failure while offline is not shown as maintenance. The text is copied into the callback,
    // because the state may be gone by the time its turn comes.
    if (state.backendFailed && !state.offline)
        turns.open(noticeDialog,
                   [this, message = state.backendStatusText]
                   {
                       noticeDialog.setMessage(message);
                       noticeDialog.setType(SmallDialog::Type::backendMaintenance);
                       noticeDialog.show();
                   });

    pollSession();
}

void VeridomeAudioProcessorEditor::showOutputEQ()
{
    equalisers.refresh();
    bottomBar.refreshOutputEQCurve();
}

void VeridomeAudioProcessorEditor::showRoomEQ(juce::int64)
{
    equalisers.refresh();
    roomControls.refresh();
}

void VeridomeAudioProcessorEditor::timerCallback()
{
    OXPluginEditorBase::timerCallback();
    // Read at each tick, so the button is right whichever way the settings were opened or closed.
    topBar.showSettingsOpen(settings.isVisible());
    bottomBar.showCompensationModified(compensationSettings.isModified());

    turns.openNextWhenFree();

    // The counter goes up here only, and the poll test below uses the same value. At tick 10 both
    // the meters and the polls run.
    if (++timerTicks % ticksPerMeterUpdate == 0)
        meters.updateLevels();

    if (timerTicks % ticksPerPoll == 0)
    {
        pollSession();
        pollDownloads();
    }
}

void VeridomeAudioProcessorEditor::parameterChanged(ParameterIndex index)
{
    if (index == ParameterIndex::SafeHeadroom)
        meters.refresh();
}

void VeridomeAudioProcessorEditor::privateParameterChanged(ParameterIndex index)
{
    if (index == ParameterIndex::SelectedView)
        browser.showSelectedView();
    else if (index == ParameterIndex::OutputEQ)
        equalisers.refresh();
}

void VeridomeAudioProcessorEditor::pollSession()
{
    // One snapshot serves all the views, so they cannot contradict each other within a poll.
    const auto session = SessionState::read(audioProcessor);
    topBar.showSession(session);
    signInDialog.showSession(session);
    updateDialog.showSession(session);
    if (settings.isVisible())
        settings.refresh(session);

    // The tour comes once, at the first sign-in, when the sign-in form and whatever else covered the editor are gone.
    if (session.signedIn && !audioProcessor.getSettings().get().onboardShown)
        turns.open(onboarding,
                   [this]
                   {
                       // Set when the tour opens, not when it is queued, so closing the editor
                       // while it waits does not lose it. Until then each poll asks for the turn
                       // again.
                       audioProcessor.getSettings().setOnboardShown();
                       showOnboarding();
                   });
}

void VeridomeAudioProcessorEditor::pollDownloads()
{
    const auto refusals = audioProcessor.getContentStatusHandler().takeRefusedDownloads();
    // Of several refusals, only the last one's first error is shown.
    if (!refusals.empty())
        errorDialog.showError("Could not download the content", refusals.back().errors[0]);

    // The downloader stands first so that it is asked at every poll; in the other order a refusal
    // would skip the call.
    if (audioProcessor.getDownloader().takeProgressChanged() || !refusals.empty())
        showDownloadProgress();
}

void VeridomeAudioProcessorEditor::showDownloadProgress()
{
    browser.refreshProgress();
    previewDialog.refresh();
}

} // namespace ostrel
