#include "processor/state/OXPresetsManager.h"

#include "constants/FileNames.h"
#include "constants/StateKeys.h"
#include "content/files/UserTreeLock.h"
#include "processor/OXPluginProcessorBase.h"
#include "processor/state/PresetFiles.h"
#include "storage/Locations.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"
#include "storage/XmlCharacters.h"
#include "storage/XmlVocabularies.h"

namespace ostrel
{
namespace
{

constexpr auto fileEnding = ".xml";

juce::String getPresetName(const juce::File& file, const juce::File& presetsFolder)
{
    if (file == juce::File())
        return {};

    return file.getRelativePathFrom(presetsFolder).upToLastOccurrenceOf(fileEnding, false, false);
}

const juce::XmlElement* findStateElement(const juce::XmlElement& root)
{
    for (const auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase(StateXmlKeys::plugInState))
            return child;

    return nullptr;
}

} // namespace

std::unique_ptr<juce::XmlElement> OXPresetsManager::readPreset(const juce::File& file) const
{
    auto root = loadXmlFile(file, getPresetVocabulary(), largestPresetBytes);
    const auto* state = root != nullptr ? findStateElement(*root) : nullptr;
    return state != nullptr && processor.getStateXmlHandler().isValidStateXml(*state) ? std::move(root) : nullptr;
}

OXPresetsManager::OXPresetsManager(OXPluginProcessorBase& owner) : processor(owner), presetsFolder(getPresetsFolder())
{}

void OXPresetsManager::installFactoryPresets()
{
    if (presetsFolder == juce::File() || presetsFolder.exists())
        return;

    // Built aside, since a half-copied folder would never be completed and other instances may be starting too.
    const auto aside = presetsFolder.getSiblingFile("." + juce::Uuid().toString());
    aside.createDirectory();
    getChildOrNothing(getFactoryRootFolder(), ContentFolderAndFileNames::presetsFolder).copyDirectoryTo(aside);

    std::error_code notMoved;
    std::filesystem::rename(toPath(aside), toPath(presetsFolder), notMoved);
    aside.deleteRecursively();
}

void OXPresetsManager::reloadPresets()
{
    std::vector<Preset> found;

    for (const auto& file : findPresetFiles(presetsFolder))
    {
        // Read whole to check it, then dropped: only what the menu shows stays. One larger than any that the product
        // writes is left out before a byte of it is read.
        const auto root = readPreset(file);
        if (root == nullptr)
            continue;

        found.push_back({.index = static_cast<int>(found.size()) + 1,
                         .name = getPresetName(file, presetsFolder),
                         .fileName = file.getFileNameWithoutExtension(),
                         .folder = file.getParentDirectory().getRelativePathFrom(presetsFolder),
                         .builtIn = root->getBoolAttribute(PresetKeys::builtIn),
                         .file = file});
    }

    // Keeping the index instead would let "Save" overwrite whichever preset has moved into its place.
    const std::scoped_lock lock(mutex);
    const auto* current = findPreset(currentIndex);
    const auto currentName = current != nullptr ? current->name : juce::String();
    presets = std::move(found);
    currentIndex = findIndex(currentName);
}

std::vector<OXPresetsManager::Preset> OXPresetsManager::getPresets() const
{
    const std::scoped_lock lock(mutex);
    return presets;
}

bool OXPresetsManager::loadPreset(int index)
{
    std::unique_lock lock(mutex);
    const auto* preset = findPreset(index);

    if (preset == nullptr)
    {
        currentIndex = noPreset;
        return false;
    }

    const auto file = preset->file;
    lock.unlock();

    // Read again, since the file may have changed since it was listed. One that no longer reads changes nothing.
    const UnreadableFile found(file);
    const auto root = readPreset(file);
    if (root == nullptr)
    {
        if (found.existed())
        {
            const UserTreeLock treeLock;
            found.keepAside();
        }
        return false;
    }

    lock.lock();
    currentIndex = index;
    lock.unlock();

    // The restore calls the host, which may well answer by asking for the state.
    processor.getStateXmlHandler().restoreFromXml(*findStateElement(*root), false, true);
    edited = false;
    return true;
}

OXPresetsManager::SaveResult OXPresetsManager::savePreset(const juce::File& file, bool overwrite,
                                                          bool includeNonParameterData)
{
    if (file.exists() && !overwrite)
        return SaveResult::fileExists;

    auto state = processor.getStateXmlHandler().createStateXml(includeNonParameterData);
    auto* lastPreset = state->getChildByName(StateXmlKeys::lastPresetInfo);
    lastPreset->setAttribute(StateXmlKeys::name, "");
    lastPreset->setAttribute(StateXmlKeys::edited, 0);

    juce::XmlElement root(PresetKeys::plugInPreset);
    root.setAttribute(PresetKeys::builtIn, 0);
    root.addChildElement(state.release());

    if (saveXmlFile(file, root).failed())
        return SaveResult::writeFailed;

    edited = false;
    reloadPresets();

    const std::scoped_lock lock(mutex);
    currentIndex = findIndex(getPresetName(file, presetsFolder));
    return SaveResult::saved;
}

OXPresetsManager::SaveResult OXPresetsManager::saveCurrentPreset(bool includeNonParameterData)
{
    const auto file = getCurrentPresetFile();
    return file.existsAsFile() ? savePreset(file, true, includeNonParameterData) : SaveResult::writeFailed;
}

void OXPresetsManager::resetToDefaults()
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(parameter->getDefaultValue());

    const std::scoped_lock lock(mutex);
    currentIndex = noPreset;
}

int OXPresetsManager::getCurrentPresetIndex() const
{
    const std::scoped_lock lock(mutex);
    return currentIndex;
}

juce::File OXPresetsManager::getCurrentPresetFile() const
{
    const std::scoped_lock lock(mutex);
    const auto* current = findPreset(currentIndex);

    // Not getChildFile, which takes a name that begins with a tilde for a home folder.
    return current != nullptr ? juce::File(juce::File::addTrailingSeparator(presetsFolder.getFullPathName())
                                           + current->name + fileEnding)
                              : juce::File();
}

void OXPresetsManager::setCurrentPresetFile(const juce::File& file, bool isEditedNow)
{
    const std::scoped_lock lock(mutex);

    if (const auto index = findIndex(getPresetName(file, presetsFolder)); index != noPreset)
        currentIndex = index;

    edited = isEditedNow;
}

bool OXPresetsManager::isBuiltIn(int index) const
{
    const std::scoped_lock lock(mutex);
    const auto* preset = findPreset(index);
    return preset != nullptr && preset->builtIn;
}

const OXPresetsManager::Preset* OXPresetsManager::findPreset(int index) const
{
    const auto found = std::ranges::find(presets, index, &Preset::index);
    return found != presets.end() ? &*found : nullptr;
}

int OXPresetsManager::findIndex(const juce::String& name) const
{
    // A state holds a preset's name with U+FFFD for each character that XML cannot hold, such as a control character
    // that a file's name may have.
    const auto held = withXmlCharactersOnly(name);
    const auto found =
        std::ranges::find_if(presets, [&](const Preset& preset) { return withXmlCharactersOnly(preset.name) == held; });
    return found != presets.end() ? found->index : noPreset;
}

} // namespace ostrel
