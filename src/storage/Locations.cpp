/*
 * Works out the product's folders from what the platform reports, afresh on each call. An empty
 * file stands for an unknown folder and passes through each getChildOrNothing() unchanged.
 */
#include "storage/Locations.h"

#include "constants/FileNames.h"
#include "constants/Product.h"
#include "platform/Folders.h"
#include "platform/InstallationValues.h"

namespace ostrel
{
juce::File getUserDocumentsFolder()
{
    return toFile(platform::getDocumentsFolder());
}

juce::File getUserRootFolder()
{
    // The inner call gives an empty file if the documents folder is unknown, and the outer one
    // hands it on.
    return getChildOrNothing(getChildOrNothing(getUserDocumentsFolder(), Product::maker), Product::name);
}

juce::File getPresetsFolder()
{
    return getChildOrNothing(getUserRootFolder(), ContentFolderAndFileNames::presetsFolder);
}

juce::File getFactoryRootFolder()
{
    return toFile(platform::getInstallFolder());
}

juce::File getChildOrNothing(const juce::File& folder, const juce::String& name)
{
    return folder == juce::File() ? folder : folder.getChildFile(name);
}

juce::File toFile(const std::filesystem::path& path)
{
    // juce::File expects an absolute path, so an empty or relative one becomes the empty file.
    return path.is_absolute() ? juce::File(juce::String(platform::pathToUtf8(path))) : juce::File();
}

std::filesystem::path toPath(const juce::File& file)
{
    return platform::pathFromUtf8(file.getFullPathName().toStdString());
}
} // namespace ostrel
