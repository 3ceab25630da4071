#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>

// The roots of the product's files, as they are set at the moment of the call. Nothing is created. Any thread.
// Where the system names no documents folder, the user's locations are empty files, which cannot be written.
namespace ostrel
{
juce::File getUserDocumentsFolder();

/** The product's folder below the documents. */
juce::File getUserRootFolder();

/** The user's presets. */
juce::File getPresetsFolder();

/** The content that was installed with the product, which is only ever read. */
juce::File getFactoryRootFolder();

/** Like File::getChildFile, except that the child of an empty file is empty, not a path from the root of the disk. */
juce::File getChildOrNothing(const juce::File& folder, const juce::String& name);

juce::File toFile(const std::filesystem::path& path);
std::filesystem::path toPath(const juce::File& file);
} // namespace ostrel
