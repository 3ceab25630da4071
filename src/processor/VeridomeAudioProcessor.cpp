/*
 * Joins the audio chain to the parameters, the content library, the backend session and the host.
 * Selections pass through changeSelection() and sound edits through editSound(); both work under
 * one mutex, let it go and only then notify the host. The audio callbacks take a fresh reading of
 * the parameters and hand it to the chain. The timer tick gathers finished downloads and sends the
 * host notifications that other threads left behind.
 */
#include "processor/VeridomeAudioProcessor.h"

#include "constants/HelpLinks.h"
#include "content/VeridomeDCLoader.h"
#include "content/VeridomeDCParserDownloader.h"
#include "content/files/ContentLocations.h"
#include "content/files/PersistentStateFile.h"
#include "processor/reactions/ContentStatusReactions.h"
#include "processor/reactions/FinishedDownloads.h"
#include "processor/reactions/SoundEditor.h"
#include "processor/reactions/SoundSelector.h"
#include "processor/reactions/UsageReporter.h"
#include "processor/state/InternalChangeWatcher.h"
#include "session/ContentStatusHandler.h"
#include "storage/MessageLog.h"
#include "storage/WebLink.h"
#include "storage/Xml.h"

#include <mutex>

namespace ostrel
{
namespace
{

// Read anew for each block, so a parameter change is heard from the next block on. A mix of 50
// becomes 0.5, and with SafeHeadroom on the volume is -12 dB whatever Volume says. PluginState is
// on when the effect works, hence the negation.
AudioChain::Controls readControls(const OXPluginProcessorBase& processor) noexcept
{
    constexpr float safeHeadroomDb = -12.0f;
    using enum ParameterIndex;

    return {.bypassed = !processor.isParameterOn(PluginState),
            .volumeDb =
                processor.isParameterOn(SafeHeadroom) ? safeHeadroomDb : processor.getParameterRealValue(Volume),
            .compensationMix = processor.getParameterRealValue(CompensationMix) / 100.0f,
            .balance = processor.getParameterRealValue(Balance),
            .outputEqOn = processor.isParameterOn(OutputEQ)};
}

// An offline render also counts as "Standalone".
juce::String getWrapperName(VeridomeAudioProcessor::Role role)
{
    return role == VeridomeAudioProcessor::Role::plugIn ? "VST3" : "Standalone";
}

} // namespace

// The order of the members matters: the chain and the usage reporter are handed to the members
// below them, so they must be built first. The constructor dereferences the owner's library and
// session handler, which must exist by then.
struct VeridomeAudioProcessor::Parts
{
    explicit Parts(VeridomeAudioProcessor& owner)
        : chain(owner.contentLibrary, *owner.contentLibrary), usage(owner.contentStatusHandler->getEventTracker()),
          selector(owner.getNonParameterDataManager(), *owner.contentLibrary, chain, usage),
          editor(owner.getNonParameterDataManager(), *owner.contentLibrary, chain),
          sessionReactions(owner, usage, [&owner] { owner.libraryChanged = true; })
    {}

    AudioChain chain;
    // Decided in prepareToPlay() and read in processBlock(), which may run on different threads.
    std::atomic<bool> autoBypassActive{false};
    UsageReporter usage;

    /** Takes turns between the editor and a host that restores from another thread. Never held while the host is
        called, since the host may be waiting for it.
    */
    std::mutex soundMutex;
    SoundSelector selector;
    SoundEditor editor;

    /** Serialises the reports of the latency: a host prepares on a thread of its own while the editor switches zero
        latency on the message thread. Recursive, since a host that hears of the change may prepare again at once.
    */
    std::recursive_mutex latencyMutex;

    // Set by a change off the message thread; the next timer tick clears it and notifies the host.
    std::atomic<bool> hostNotificationDue{false};
    // Filled for Role::program only.
    std::optional<InternalChangeWatcher> changeWatcher;
    ContentStatusReactions sessionReactions;
};

VeridomeAudioProcessor::VeridomeAudioProcessor(Role roleToPlay, EditorFactory editorFactory)
    : role(roleToPlay), makeEditor(std::move(editorFactory)),
      downloader(std::make_shared<VeridomeDCParserDownloader>()), contentLibrary(std::make_shared<VeridomeDCLoader>()),
      contentStatusHandler(std::make_unique<ContentStatusHandler>(downloader, getWrapperName(role))),
      parts(std::make_unique<Parts>(*this))
{
    // From here on the log tells of this start, such as where a file that did not read was kept.
    clearLogMessages();
    settings.load();

    // Some hosts ask for the latency before they prepare, and not again.
    applyZeroLatency(settings.get().zeroLatency);

    // The library comes first, since the default space is looked up in it. The defaults are set
    // before the stored state is restored below, so they stay in force when there is none.
    contentLibrary->loadAllContent();
    getPresetsManager().resetToDefaults();
    selectDefaultSpace();

    // An offline render leaves the user's folder alone and starts no session, though it does
    // restore the stored state.
    if (role != Role::offlineRender)
        openUserFolder();

    // The arguments are ignored: this class restores from its persistent state file.
    setStateInformation(nullptr, 0);

    // Created after the restore, so the changes made while starting up do not restart its
    // countdown.
    if (role == Role::program)
        parts->changeWatcher.emplace(getStateXmlHandler());

    if (role != Role::offlineRender)
        startStartUpRoutine();

    // A project that has only just been opened is not yet worth saving.
    parts->hostNotificationDue = false;
}

VeridomeAudioProcessor::~VeridomeAudioProcessor()
{
    // Done in the destructor's body, while the members that the report may ask the processor for
    // still exist.
    parts->usage.endSession(*this);
}

void VeridomeAudioProcessor::selectDefaultSpace()
{
    // Without a default space the selector must still apply what the store holds, so the update
    // runs without a selection.
    if (const auto space = contentLibrary->findDefaultSpace())
        selectEnvironment(space->ID);
    else
        nonParamsDataUpdated(false, false);
}

void VeridomeAudioProcessor::openUserFolder()
{
    // Installed before the reload, so that the reload can find them.
    getPresetsManager().installFactoryPresets();
    getPresetsManager().reloadPresets();
    cleanUserContentFolders(true);
    currentAd = contentLibrary->nextAd();
    settings.save();

    bool wasSignedIn = false;
    contentStatusHandler->loadTokens(wasSignedIn);
    parts->usage.setEnabled(settings.get().sendUsageData);
}

// Audio

bool VeridomeAudioProcessor::isRateSupported(double sampleRate) noexcept
{
    return AudioChain::isRateSupported(sampleRate);
}

void VeridomeAudioProcessor::prepareToPlay(double sampleRate, int)
{
    const auto controls = readControls(*this);
    parts->chain.prepare(sampleRate, controls);
    // Settled once per preparation: a change of the parameter or of the host's render mode counts
    // only from the next prepareToPlay().
    parts->autoBypassActive = isNonRealtime() && isParameterOn(ParameterIndex::AutoBypassOnRender);
    parts->usage.startSession(controls.bypassed);
    // Follows the chain's preparation, so that the host hears the latency of the prepared chain.
    reportLatency();
}

void VeridomeAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Under auto bypass the buffer is left untouched, so the input passes through. Otherwise the
    // smaller channel count is used: mono in with stereo out gives 1.
    if (!parts->autoBypassActive)
        parts->chain.process(buffer, std::min(getTotalNumInputChannels(), getTotalNumOutputChannels()),
                             readControls(*this));
}

void VeridomeAudioProcessor::processInternal(juce::dsp::AudioBlock<float> block) noexcept
{
    // Takes its channel count from the block rather than the buses, and does not look at auto
    // bypass.
    parts->chain.process(block, static_cast<int>(block.getNumChannels()), readControls(*this));
}

bool VeridomeAudioProcessor::isSettled() const
{
    return parts->chain.isSettled();
}

int VeridomeAudioProcessor::getTrueDelayInSamples() const noexcept
{
    return parts->chain.getTrueDelayInSamples();
}

int VeridomeAudioProcessor::getTailInSamples() const noexcept
{
    return parts->chain.getTailInSamples();
}

PeakMeter& VeridomeAudioProcessor::getInputMeter() noexcept
{
    return parts->chain.getInputMeter();
}

PeakMeter& VeridomeAudioProcessor::getOutputMeter() noexcept
{
    return parts->chain.getOutputMeter();
}

// Selections

void VeridomeAudioProcessor::changeSelection(const std::function<void(SoundSelector&)>& change, bool fromStoredState,
                                             bool fromPreset)
{
    {
        // Held across both steps, so that no other thread's change falls between storing a
        // selection and applying it. The mutex is not recursive: the change passed in must not
        // call editSound() or another selection method.
        const std::scoped_lock lock(parts->soundMutex);
        change(parts->selector);
        parts->selector.apply(fromStoredState || fromPreset);
    }

    // The lock is gone by now, as notifying the host at the end of this method requires.
    postToEditor([=](EditorListener& editor) { editor.updateFromNonParamsData(fromStoredState, fromPreset); });
    getPresetsManager().setEdited();
    notifyHostStateChanged();
}

void VeridomeAudioProcessor::nonParamsDataUpdated(bool fromStoredState, bool fromPreset)
{
    const auto readTexts = [&](SoundSelector&)
    {
        // A restore has replaced the stored equalisers and ambience, so they are read before the
        // selector applies the selections. The editor is used directly because changeSelection()
        // already holds the mutex that editSound() would take.
        if (fromStoredState || fromPreset)
            parts->editor.loadFromStore();
    };

    changeSelection(readTexts, fromStoredState, fromPreset);
}

void VeridomeAudioProcessor::selectEnvironment(juce::int64 id)
{
    changeSelection([id](SoundSelector& selector) { selector.selectEnvironment(id); });
}

void VeridomeAudioProcessor::selectPlaybackSystem(juce::int64 id)
{
    changeSelection([id](SoundSelector& selector) { selector.selectPlaybackSystem(id); });
}

void VeridomeAudioProcessor::selectHeadphoneEmulation(juce::int64 id)
{
    changeSelection([id](SoundSelector& selector) { selector.selectHeadphoneEmulation(id); });
}

void VeridomeAudioProcessor::selectHeadphoneCompensation(juce::int64 id)
{
    changeSelection([id](SoundSelector& selector) { selector.selectHeadphoneCompensation(id); });
}

void VeridomeAudioProcessor::selectBinauralProfile(juce::int64 id)
{
    changeSelection([id](SoundSelector& selector) { selector.selectBinauralProfile(id); });
}

void VeridomeAudioProcessor::setRendererSwitch(NonParameterKey key, const juce::var& value)
{
    // The value is stored under the lock, and the apply that follows puts it into effect.
    // Capturing by reference works since the change runs before this call returns.
    changeSelection([&](SoundSelector&) { setNonParamValue(key, value); });
}

// Equalisers and ambience

void VeridomeAudioProcessor::editSound(const std::function<void(SoundEditor&)>& edit)
{
    {
        // Unlike changeSelection(), this tells the open editor nothing. The two resets therefore
        // post a call of their own, so that the dialog and curve are redrawn.
        const std::scoped_lock lock(parts->soundMutex);
        edit(parts->editor);
    }

    notifyHostStateChanged();
}

void VeridomeAudioProcessor::resetRoomEQ(juce::int64 spaceId)
{
    editSound([=](SoundEditor& editor) { editor.resetRoomEQ(spaceId); });
    postToEditor([=](EditorListener& editor) { editor.showRoomEQ(spaceId); });
}

void VeridomeAudioProcessor::setRoomEQOn(juce::int64 spaceId, bool on)
{
    editSound([=](SoundEditor& editor) { editor.setRoomEQOn(spaceId, on); });
}

void VeridomeAudioProcessor::setRoomEQBandOn(juce::int64 spaceId, int band, bool on)
{
    editSound([=](SoundEditor& editor) { editor.setRoomEQBandOn(spaceId, band, on); });
}

void VeridomeAudioProcessor::setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gainDb)
{
    editSound([=](SoundEditor& editor) { editor.setRoomEQBand(spaceId, band, frequency, q, gainDb); });
}

bool VeridomeAudioProcessor::isRoomEQOn() const
{
    // Asks about the requested space. With none requested, id 0, the answer is true.
    const auto spaceId = parts->chain.getSpatialStage().getRoom().getRequestedSelection().spaceId;
    return spaceId == 0 || contentLibrary->isRoomEQOn(spaceId);
}

void VeridomeAudioProcessor::resetOutEQ()
{
    editSound(&SoundEditor::resetOutputEQ);
    postToEditor(&EditorListener::showOutputEQ);
}

void VeridomeAudioProcessor::setOutputEQBandOn(int band, bool on)
{
    editSound([=](SoundEditor& editor) { editor.setOutputEQBandOn(band, on); });
}

void VeridomeAudioProcessor::setOutputEQBand(int band, float frequency, float q, float gainDb)
{
    editSound([=](SoundEditor& editor) { editor.setOutputEQBand(band, frequency, q, gainDb); });
}

EQBands VeridomeAudioProcessor::getOutputEQBands() const
{
    return parts->chain.getOutputEQ().getBands();
}

void VeridomeAudioProcessor::setRoominess(float value)
{
    editSound([=](SoundEditor& editor) { editor.setRoominess(value); });
}

// Settings

void VeridomeAudioProcessor::setZeroLatency(bool on)
{
    // Stores and applies. The constructor calls applyZeroLatency() alone, as its value has just
    // come from the settings.
    settings.setZeroLatency(on);
    applyZeroLatency(on);
}

void VeridomeAudioProcessor::applyZeroLatency(bool on)
{
    // Covers the switch and the report together. reportLatency() locks the same mutex again on
    // this thread, which the recursive mutex allows.
    const std::scoped_lock reporting(parts->latencyMutex);
    parts->chain.setZeroLatency(on);
    reportLatency();
}

void VeridomeAudioProcessor::reportLatency()
{
    // Reading and reporting form one step, so that a slower thread cannot report an older latency
    // after a newer one.
    const std::scoped_lock reporting(parts->latencyMutex);
    setLatencySamples(parts->chain.getReportedLatency());
}

void VeridomeAudioProcessor::setSendUsageData(bool on)
{
    parts->usage.setEnabled(on);
    settings.setSendUsageData(on);
}

// Content

void VeridomeAudioProcessor::clearDynamicContent()
{
    contentLibrary->clearUserContent();
    changeSelection(
        [this](SoundSelector&)
        {
            // Both selections could name content that has just been cleared, so they go back to 0
            // before the selector applies.
            setNonParamValue(kSelectedEnvironment, 0);
            setNonParamValue(kSelectedBinauralprofile, 0);
        });
    postToEditor(&EditorListener::contentChanged);
}

void VeridomeAudioProcessor::markNewsRead()
{
    contentLibrary->markNewsRead();
}

void VeridomeAudioProcessor::openNewsLink() const
{
    contentLibrary->openFirstNewsLink();
}

void VeridomeAudioProcessor::openBinauralProfileHelp() const
{
    // A link from the session takes precedence over the built-in one.
    const auto link = contentStatusHandler->getTokens().hrttfTrainingLink;
    openWebLink(link.isNotEmpty() ? link : HelpLinks::binauralProfileHelp);
}

void VeridomeAudioProcessor::checkAsyncDownloadsResults()
{
    const auto outcomes = collectFinishedDownloads(*downloader, *contentLibrary, [this] { libraryChanged = true; });

    // The exchange stands first so that it runs on every tick. Were the outcomes tested first, a
    // tick that brought some would leave the flag set, and the next tick would repeat the work.
    if (!libraryChanged.exchange(false) && outcomes.empty())
        return;

    // Released by hand before the selection below, since selectEnvironment() takes the same mutex
    // and would otherwise wait for itself.
    std::unique_lock lock(parts->soundMutex);
    parts->selector.followLibrary();
    const auto playsNothing = parts->selector.isNothingRequested();
    lock.unlock();

    // Chosen only when nothing is requested and the default space is among the downloads that just
    // ended, so a user's own selection is not replaced.
    if (const auto space = contentLibrary->findDefaultSpace(); space && playsNothing && outcomes.contains(space->ID))
        selectEnvironment(space->ID);

    // Posted ahead of contentChanged(), which the listener expects to follow; the queue keeps the
    // order. The outcomes are copied, as the call runs after this method has returned.
    if (!outcomes.empty())
        postToEditor([outcomes](EditorListener& editor) { editor.checkAsyncDownloadResults(outcomes); });

    postToEditor(&EditorListener::contentChanged);
}

// The backend session

void VeridomeAudioProcessor::startStartUpRoutine()
{
    contentStatusHandler->startStartUpRoutine();
    postToEditor(&EditorListener::contentChanged);
}

StartUpState VeridomeAudioProcessor::getStartUpState() const
{
    return parts->sessionReactions.getStartUpState();
}

void VeridomeAudioProcessor::signIn(const juce::String& userName, const juce::String& password)
{
    contentStatusHandler->login(userName, password);
}

// The host

void VeridomeAudioProcessor::notifyHostStateChanged()
{
    // Off the message thread only the flag is set, so the audio thread may end up here without
    // calling the host. Several such changes within one tick become one notification.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        parts->hostNotificationDue = true;
        return;
    }

    // A touched parameter is the one sign of a change that every host understands.
    auto& internalState = getRangedParameter(ParameterIndex::InternalState);
    // This parameter must stay out of the list in onParameterChanged(), which calls this method:
    // each touch would otherwise set off another.
    internalState.beginChangeGesture();
    internalState.setValueNotifyingHost(-1.0f);
    internalState.endChangeGesture();
    updateHostDisplay(ChangeDetails::getDefaultFlags().withNonParameterStateChanged(true));

    if (parts->changeWatcher.has_value())
        parts->changeWatcher->restartCountdown();
}

void VeridomeAudioProcessor::getStateInformation(juce::MemoryBlock& block)
{
    const auto state = getStateXmlHandler().createStateXml(true);
    copyXmlToBlock(*state, block);

    // The same state goes to the host and to the file that setStateInformation() reads. An offline
    // render reads that file but never writes it.
    if (role != Role::offlineRender)
        savePersistentStateXml(*state);
}

void VeridomeAudioProcessor::setStateInformation(const void*, int)
{
    // Without a stored state that holdsState() accepts, everything stays as it is.
    if (const auto state = loadPersistentStateXml(&OXPluginStateXML::holdsState))
        getStateXmlHandler().restoreFromXml(*state, true, false);
}

juce::AudioProcessorEditor* VeridomeAudioProcessor::createEditor()
{
    if (auto* window = juce::TopLevelWindow::getTopLevelWindow(0))
        window->setUsingNativeTitleBar(true);

    if (!hasEditor())
        return nullptr;

    // Before the editor is built, so that the worker that draws the library's drawings starts meanwhile.
    contentLibrary->registerContentImages();
    // The caller takes ownership of the editor, as juce expects of createEditor().
    return makeEditor(*this).release();
}

void VeridomeAudioProcessor::onParameterChanged(ParameterIndex index)
{
    using enum ParameterIndex;

    // The parameter says whether the effect is on, while the reporter wants to know whether it is
    // bypassed.
    if (index == PluginState)
        parts->usage.setBypassed(!isParameterOn(PluginState));

    // The host cannot see these for itself.
    if (index == CompensationMix || index == Balance || index == OutputEQ)
        notifyHostStateChanged();
}

void VeridomeAudioProcessor::onTimerTick()
{
    checkAsyncDownloadsResults();

    // Cleared before the host is told, so that a change arriving meanwhile sets the flag again and
    // is reported on the next tick.
    if (parts->hostNotificationDue.exchange(false))
        notifyHostStateChanged();
}

} // namespace ostrel
