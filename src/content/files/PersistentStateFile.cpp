#include "content/files/PersistentStateFile.h"

#include "constants/FileNames.h"
#include "storage/Locations.h"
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
    return loadXmlFile(getPersistentStateFile(), getStateVocabulary());
}
} // namespace ostrel
