#pragma once

#include "content/records/AdsDescription.h"
#include "dsp/eq/EQBandParams.h"
#include "processor/OXPluginProcessorBase.h"
#include "processor/chain/PeakMeter.h"
#include "processor/state/PersistanceSettingsHandler.h"

namespace ostrel
{

class ContentStatusHandler;
class SoundEditor;
class SoundSelector;
class VeridomeDCLoader;
class VeridomeDCParserDownloader;

/** One instance of the effect: the audio chain, the content library, the backend session and the user's state.

    Built and destroyed on the message thread. In between, any thread but the audio thread may call, except where a
    comment says otherwise; no operation waits for the network.
*/
class VeridomeAudioProcessor : public OXPluginProcessorBase
{
public:
    enum class Role
    {
        plugIn,       ///< Writes the state file when the host saves.
        program,      ///< Writes it by itself, within half a second of a change.
        offlineRender ///< Plays the saved state, changes none of the user's files and opens no connection.
    };

    using EditorFactory = std::function<std::unique_ptr<juce::AudioProcessorEditor>(VeridomeAudioProcessor&)>;

    /** Loads the settings, the content and the presets, restores the state file and starts the start-up routine.
        Without a factory the processor has no editor.
    */
    explicit VeridomeAudioProcessor(Role roleToPlay, EditorFactory editorFactory = {});
    ~VeridomeAudioProcessor() override;

    // Audio

    /** Audio passes untouched at any rate but 44.1 and 48 kHz, twice and four times those. */
    static bool isRateSupported(double sampleRate) noexcept;

    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    using OXPluginProcessorBase::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;

    /** Audio thread. Runs the chain in place on one or two channels of any length, whatever the buses are.
        For a deliverable whose audio does not come with processBlock().
    */
    void processInternal(juce::dsp::AudioBlock<float> block) noexcept;

    /** Between blocks. Whether all that is selected has loaded and faded in, which takes blocks. */
    bool isSettled() const;

    /** Between blocks, once settled. By how many samples the output is late; the host is told only a part of this. */
    int getTrueDelayInSamples() const noexcept;

    /** Between blocks, once settled. For how many samples after that delay the responses ring on; an equaliser may add
     * more. */
    int getTailInSamples() const noexcept;

    PeakMeter& getInputMeter() noexcept;
    PeakMeter& getOutputMeter() noexcept;

    // Selections. Each is stored, heard, and reported to the editor and the host.

    /** A space or a headphone emulation. A space plays through the playback system last chosen for it. */
    void selectEnvironment(juce::int64 id);

    /** One of the selected space's playback systems, which the space remembers. */
    void selectPlaybackSystem(juce::int64 id);

    void selectHeadphoneEmulation(juce::int64 id);

    /** An id that the library does not hold selects no compensation. */
    void selectHeadphoneCompensation(juce::int64 id);

    /** An id that the library does not hold selects the default profile. */
    void selectBinauralProfile(juce::int64 id);

    /** Stored only: nothing tracks the head. */
    void setHeadtrackerOn(bool on) { setRendererSwitch(kHeadtrackerOnOff, on); }
    void setSpatialEngineOn(bool on) { setRendererSwitch(kSpatialEngineOn, on); }

    /** 5, or else 3. */
    void setSpatialEngineOrder(int order) { setRendererSwitch(kSpatialEngineOrder, order); }

    void nonParamsDataUpdated(bool fromStoredState, bool fromPreset) override;

    // The browsers' choices, stored only. Items count from 1.

    void setSpacesFilter(int item) { setNonParamValue(kSelectedSpacesFilter, item); }
    void setSpacesOrder(int item) { setNonParamValue(kSelectedSpacesOrder, item); }
    void setSpacesOrderDirection(bool direction) { setNonParamValue(kSelectedSpacesOrderDirection, direction); }
    void setHeadphonesFilter(int item) { setNonParamValue(kSelectedHeadphonesFilter, item); }
    void setHeadphonesOrder(int item) { setNonParamValue(kSelectedHeadphonesOrder, item); }
    void setHeadphonesOrderDirection(bool direction) { setNonParamValue(kSelectedHeadphonesOrderDirection, direction); }

    // Equalisers and ambience. Each edit is stored and reported to the host; a band outside 0 to 6 changes nothing.
    // The library holds the room equalisers and the ambience of every space.

    /** The default bands, switched on. The editor hears showRoomEQ(). */
    void resetRoomEQ(juce::int64 spaceId);
    void setRoomEQOn(juce::int64 spaceId, bool on);
    void setRoomEQBandOn(juce::int64 spaceId, int band, bool on);
    void setRoomEQBand(juce::int64 spaceId, int band, float frequency, float q, float gainDb);

    /** The switch of the room equaliser that the space path uses. */
    bool isRoomEQOn() const;

    /** The default bands. The editor hears showOutputEQ(). */
    void resetOutEQ();
    void setOutputEQBandOn(int band, bool on);
    void setOutputEQBand(int band, float frequency, float q, float gainDb);
    EQBands getOutputEQBands() const;

    /** The parameter "Output EQ". */
    bool isOutputEQOn() const noexcept { return isParameterOn(ParameterIndex::OutputEQ); }

    /** The ambience of the selected space, from 0 to 2; 1 is as captured. */
    void setRoominess(float value);

    // Settings

    PersistanceSettingsHandler& getSettings() noexcept { return settings; }

    /** Saves the switch and tells the host the new latency. */
    void setZeroLatency(bool on);

    /** Saves the switch; events stop or start at once. */
    void setSendUsageData(bool on);

    // Content

    VeridomeDCLoader& getContentLibrary() const noexcept { return *contentLibrary; }
    VeridomeDCParserDownloader& getDownloader() const noexcept { return *downloader; }

    /** The ads for this instance's editor; empty when there are none. */
    const AdsDescription::Bundle& getCurrentAd() const noexcept { return currentAd; }

    /** Deletes the downloaded content and empties the library until the next start. */
    void clearDynamicContent();

    void markNewsRead();
    void openNewsLink() const;

    /** Opens the account's page on binaural profiles, or else the built-in one. */
    void openBinauralProfileHelp() const;

    // The backend session

    /** For signing out, starting downloads and update checks, and for what the session knows. */
    ContentStatusHandler& getContentStatusHandler() const noexcept { return *contentStatusHandler; }

    /** Does nothing while the routine runs. */
    void startStartUpRoutine();

    /** What the editor last heard through setStartUpState(), or would have. */
    StartUpState getStartUpState() const;

    /** The outcome reaches the editor as loginResultArrived(). */
    void signIn(const juce::String& userName, const juce::String& password);

    // The host

    /** Any thread. Tells the host that the state is worth saving again; from other threads, at the next tick. */
    void notifyHostStateChanged();

    /** Fills the block, and writes the same state to the per-user state file. */
    void getStateInformation(juce::MemoryBlock& block) override;

    /** Ignores the block and restores the per-user state file, which all instances share. */
    void setStateInformation(const void*, int) override;

    bool hasEditor() const override { return makeEditor != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

private:
    struct Parts;

    void selectDefaultSpace();
    void openUserFolder();
    void applyZeroLatency(bool on);
    void reportLatency();
    void changeSelection(const std::function<void(SoundSelector&)>& change, bool fromStoredState = false,
                         bool fromPreset = false);
    void setRendererSwitch(NonParameterKey key, const juce::var& value);
    void editSound(const std::function<void(SoundEditor&)>& edit);
    void checkAsyncDownloadsResults();
    void onParameterChanged(ParameterIndex index) override;
    void onTimerTick() override;

    const Role role;
    const EditorFactory makeEditor;
    PersistanceSettingsHandler settings;
    std::atomic<bool> libraryChanged{
        false}; ///< Raised by threads of the library and the session, which end after the parts.
    const std::shared_ptr<VeridomeDCParserDownloader> downloader;
    const std::shared_ptr<VeridomeDCLoader> contentLibrary;
    const std::unique_ptr<ContentStatusHandler> contentStatusHandler;
    AdsDescription::Bundle currentAd;
    const std::unique_ptr<Parts> parts;
};

} // namespace ostrel
