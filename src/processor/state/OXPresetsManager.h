#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace ostrel
{

class OXPluginProcessorBase;

/** Lists the preset files of the user's presets folder, loads and saves them, and knows which is the current one.

    Any thread but the audio thread, which may call setEdited() alone.
*/
class OXPresetsManager
{
public:
    /** The index that no preset has; the presets count from 1. */
    static constexpr int noPreset = 0;

    /** Bytes of the largest file that is listed or loaded as a preset; a larger one is not read. The product's largest
        preset, every band of every equaliser of 10,000 spaces touched, takes 3.4 MB; a preset on the menu is read
        whole to be checked, so that large files shared from elsewhere cost about what the product's own cost. */
    static constexpr juce::int64 largestPresetBytes = juce::int64{8} << 20;

    struct Preset
    {
        int index = noPreset;
        juce::String name;     ///< The path below the presets folder without ".xml": "Studio/Warm".
        juce::String fileName; ///< "Warm".
        juce::String folder;   ///< "Studio", with the platform's separator between levels; "." at the top.
        bool builtIn = false;
        juce::File file; ///< Read again when the preset is chosen.
    };

    enum class SaveResult
    {
        saved = 0,
        fileExists = 1,
        writeFailed = 4
    };

    /** Touches no file; the list is empty until reloadPresets(). */
    explicit OXPresetsManager(OXPluginProcessorBase& owner);

    /** When the user has no presets folder yet, creates it as a copy of the factory's. */
    void installFactoryPresets();

    /** Lists the valid presets anew, two folders deep: in each folder its files by name, then its sub-folders; files of
        more than largestPresetBytes are left out unread.
        The current preset stays the same file, whatever its index becomes. Each file is read to be checked, but no
        state is kept: a preset is read again when it is chosen.
    */
    void reloadPresets();

    /** All presets in the order of their indices. */
    std::vector<Preset> getPresets() const;

    /** Reads the preset's file and restores its state, "Plugin State" aside. An index without a preset gives false and
        leaves none current. A file that no longer reads as a valid state gives false and changes nothing; one that is
        there is kept aside first.
    */
    bool loadPreset(int index);

    /** Writes the processor's state to a file, which becomes the current preset; none does when the file lies outside
        the listed folders. A failure leaves the old file whole and the edited mark as it was.
    */
    SaveResult savePreset(const juce::File& file, bool overwrite, bool includeNonParameterData);

    /** Saves over the current preset's file; fails when there is none. */
    SaveResult saveCurrentPreset(bool includeNonParameterData);

    /** Sets every public parameter to its default and makes no preset current. */
    void resetToDefaults();

    int getCurrentPresetIndex() const;

    /** An empty file object when no preset is current. */
    juce::File getCurrentPresetFile() const;

    /** Makes the file's preset current when it is listed, and takes the edited mark in any case. */
    void setCurrentPresetFile(const juce::File& file, bool isEditedNow);

    /** False for an index without a preset. */
    bool isBuiltIn(int index) const;

    /** Whether the state changed since the current preset was loaded or saved. */
    bool isEdited() const noexcept { return edited; }
    void setEdited() noexcept { edited = true; }

private:
    /** The whole file when it holds a valid state, else null. */
    std::unique_ptr<juce::XmlElement> readPreset(const juce::File& file) const;
    const Preset* findPreset(int index) const;
    int findIndex(const juce::String& name) const;

    OXPluginProcessorBase& processor;
    const juce::File presetsFolder;

    mutable std::mutex mutex;
    std::vector<Preset> presets;
    int currentIndex = noPreset;
    std::atomic<bool> edited{false};
};

} // namespace ostrel
