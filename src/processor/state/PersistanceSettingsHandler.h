#pragma once

#include "storage/OXJSONFileHandler.h"

#include <mutex>

namespace ostrel
{

/** The user's switches that belong to no state and no preset, kept in "Settings.json".

    Any thread but the audio thread. Every setter saves at once, and a save that fails is silent. All instances share
    the file: the last save wins.
*/
class PersistanceSettingsHandler final : public OXJSONFileHandler
{
public:
    struct Values
    {
        bool onboardShown = false;
        juce::String newUpdateVersion;
        juce::String newUpdateLink;
        bool skipThisVersion = false;
        bool sendUsageData = true;
        bool privacyPopupShown = false;
        bool zeroLatency = true;
    };

    /** Holds the defaults until load(). */
    PersistanceSettingsHandler();

    /** Takes the file's values, and the default for each key that it lacks. A file that is no JSON object changes
        nothing, and is kept aside before a save can write over it. */
    void load() override;
    void save() override;

    Values get() const;

    void setOnboardShown() { setAndSave(&Values::onboardShown, true); }
    void setPrivacyPopupShown() { setAndSave(&Values::privacyPopupShown, true); }
    void setSkipThisVersion(bool skip) { setAndSave(&Values::skipThisVersion, skip); }

    /** Stores an offered update. A version newer than the stored one is not skipped. */
    void setNewUpdate(const juce::String& version, const juce::String& link);

    /** These two only store. The processor's operations of the same names also put the switch into effect. */
    void setSendUsageData(bool on) { setAndSave(&Values::sendUsageData, on); }
    void setZeroLatency(bool on) { setAndSave(&Values::zeroLatency, on); }

private:
    void setAndSave(bool Values::*setting, bool value);

    mutable std::recursive_mutex mutex;
    Values values;
};

} // namespace ostrel
