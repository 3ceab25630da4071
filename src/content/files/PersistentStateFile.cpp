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

std::unique_ptr<juce::XmlElement> loadPersistentStateXml()
{
    const auto file = getPersistentStateFile();
    const UnreadableFile found(file);
    auto root = loadXmlFile(file, getStateVocabulary());

    if (root == nullptr && found.existed())
    {
        const UserTreeLock lock;
        found.keepAside();
    }

    return root;
}
} // namespace ostrel
