/*
 * Walks a preset folder depth first and gathers its ".xml" files in a repeatable order. The
 * recursion appends to one shared result array, while each level gets its own copy of the chain of
 * folders above it.
 */
#include "processor/state/PresetFiles.h"

#include "storage/Locations.h"

namespace ostrel
{
namespace
{

// Counts levels below the top folder, where `ancestors` is empty. Two levels down it holds 2
// folders, so that folder's files are still added but its sub-folders are not entered.
constexpr int maxFolderDepth = 2;

juce::Array<juce::File> findChildrenInOrder(const juce::File& folder, juce::File::TypesOfFileToFind type)
{
    auto children = folder.findChildFiles(type | juce::File::ignoreHiddenFiles, false);

    // Names that differ only in case still need an order, or the indices could change from one scan to the next.
    std::ranges::sort(children, {},
                      [](const juce::File& child)
                      { return std::pair(child.getFileName().toUpperCase(), child.getFileName()); });
    return children;
}

bool isSameFolder(const juce::File& a, const juce::File& b)
{
    // With an error code the comparison does not throw; a folder that cannot be examined counts as
    // a different one.
    std::error_code ignored;
    return std::filesystem::equivalent(toPath(a), toPath(b), ignored);
}

void addPresetFiles(const juce::File& folder, juce::Array<juce::File> ancestors, juce::Array<juce::File>& found)
{
    // Compares the folders themselves, not their path texts, so a link back up the chain is
    // recognised under another name.
    if (std::ranges::any_of(ancestors, [&](const juce::File& ancestor) { return isSameFolder(ancestor, folder); }))
        return;

    for (const auto& file : findChildrenInOrder(folder, juce::File::findFiles))
        if (file.getFileName().endsWithIgnoreCase(".xml"))
            found.add(file);

    if (ancestors.size() == maxFolderDepth)
        return;

    ancestors.add(folder);

    for (const auto& subFolder : findChildrenInOrder(folder, juce::File::findDirectories))
        addPresetFiles(subFolder, ancestors, found);
}

} // namespace

juce::Array<juce::File> findPresetFiles(const juce::File& presetsFolder)
{
    juce::Array<juce::File> found;

    if (presetsFolder.isDirectory())
        addPresetFiles(presetsFolder, {}, found);

    return found;
}

} // namespace ostrel
