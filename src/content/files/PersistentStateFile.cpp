#include "content/files/PersistentStateFile.h"

#include "constants/FileNames.h"
#include "content/files/UserTreeLock.h"
#include "storage/Locations.h"
#include "storage/UnreadableFile.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

namespace ostrel
{
juce::File getPersistentStateFile()
{
    return getChildOrNothing(getChildOrNothing(getUserRootFolder(), ContentFolderAndFileNames::settingsFolder),
                             ContentFolderAndFileNames::persistentState);
}

void savePersistentStateXml(const juce::XmlElement& state)
{
    saveXmlFile(getPersistentStateFile(), state);
}

std::unique_ptr<juce::XmlElement> loadPersistentStateXml(const std::function<bool(const juce::XmlElement&)>& restores)
{
    const auto file = getPersistentStateFile();
    const UnreadableFile found(file);
    auto root = loadXmlFile(file, getStateVocabulary());

    // The vocabulary is that of the whole state, so a file of one of its parts reads, and restores nothing.
    if (root != nullptr && !restores(*root))
        root.reset();

    if (root == nullptr && found.existed())
    {
        const UserTreeLock lock;
        found.keepAside();
    }

    return root;
}
} // namespace ostrel
