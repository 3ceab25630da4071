/*
 * Keeps the user's settings in memory and mirrors them to a JSON file in the user's settings
 * folder. load() replaces the values from the file, and each setter changes them and saves at once
 * under the same lock. Both directions go through forEachSetting(), so a key is read and written
 * under the same name and type.
 */
#include "processor/state/PersistanceSettingsHandler.h"

#include "constants/FileNames.h"
#include "constants/StateKeys.h"
#include "constants/VersionNumber.h"
#include "content/files/UserTreeLock.h"
#include "storage/Locations.h"
#include "storage/TextFile.h"
#include "storage/UnreadableFile.h"

namespace ostrel
{
namespace
{

juce::File getSettingsFile()
{
    const auto folder = getChildOrNothing(getUserRootFolder(), ContentFolderAndFileNames::settingsFolder);
    return getChildOrNothing(folder, ContentFolderAndFileNames::settings);
}

/** Calls visit(key, member) for every setting, in the order of the file. */
template <typename Visitor>
void forEachSetting(PersistanceSettingsHandler::Values& values, Visitor visit)
{
    // A new member of Values needs a line here, or it is neither loaded nor saved.
    visit(SettingsKeys::newUpdateLink, values.newUpdateLink);
    visit(SettingsKeys::newUpdateSkipThisVersion, values.skipThisVersion);
    visit(SettingsKeys::newUpdateVersion, values.newUpdateVersion);
    visit(SettingsKeys::onboardShown, values.onboardShown);
    visit(SettingsKeys::privacyPopupShown, values.privacyPopupShown);
    visit(SettingsKeys::sendUsageData, values.sendUsageData);
    visit(SettingsKeys::zeroLatency, values.zeroLatency);
}

} // namespace

PersistanceSettingsHandler::PersistanceSettingsHandler() : OXJSONFileHandler(getSettingsFile()) {}

void PersistanceSettingsHandler::load()
{
    juce::var stored;
    // Made before the file is read, so that it describes the file as it was found.
    const UnreadableFile found(file);

    // A file that reads as anything but an object holds no settings, and the next save would write over it.
    if (const auto result = loadJSONIfExists(file, stored); result.failed() || stored.getDynamicObject() == nullptr)
    {
        // A missing file is the normal first start and leaves nothing to keep. On either path the
        // values in memory stay as they are.
        if (found.existed() && result.getErrorMessage() != fileNotFoundMessage)
        {
            const UserTreeLock treeLock;
            found.keepAside();
        }
        return;
    }

    const std::scoped_lock lock(mutex);
    // Reset first, because each member's present value is the fallback for its key: a setting that
    // the file lacks gets its default, not what was held before.
    values = {};
    forEachSetting(values, [&]<typename Value>(const juce::Identifier& key, Value& value)
                   { value = juce::VariantConverter<Value>::fromVar(stored.getProperty(key, value)); });
}

void PersistanceSettingsHandler::save()
{
    // Without a user folder there is no file, and the settings live in memory only.
    if (file == juce::File())
        return;

    // Writing under the lock keeps an older set of values from replacing a newer one.
    const std::scoped_lock lock(mutex);
    // The var owns the new object and frees it at the end of the function.
    const juce::var stored(new juce::DynamicObject);
    forEachSetting(values, [&](const juce::Identifier& key, const auto& value)
                   { stored.getDynamicObject()->setProperty(key, value); });

    file.getParentDirectory().createDirectory();
    writeVarToFile(file, stored);
}

PersistanceSettingsHandler::Values PersistanceSettingsHandler::get() const
{
    const std::scoped_lock lock(mutex);
    return values;
}

void PersistanceSettingsHandler::setAndSave(bool Values::*setting, bool value)
{
    // save() locks the same mutex again, so it has to be a recursive one.
    const std::scoped_lock lock(mutex);
    values.*setting = value;
    save();
}

void PersistanceSettingsHandler::setNewUpdate(const juce::String& version, const juce::String& link)
{
    const std::scoped_lock lock(mutex);

    // Compared before the old version is overwritten below. If 1.2.0 was skipped, 1.3.0 clears the
    // skip, while hearing of 1.2.0 again keeps it.
    if (VersionNumber(values.newUpdateVersion) < VersionNumber(version))
        values.skipThisVersion = false;

    values.newUpdateVersion = version;
    values.newUpdateLink = link;
    save();
}

} // namespace ostrel
