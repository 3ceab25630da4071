#pragma once

#include "constants/ContentKinds.h"

#include <juce_core/juce_core.h>

namespace ostrel
{

/** The user's folder of a kind, created if it is missing. Empty for a kind that has none, or without a user root. */
juce::File getUserContentFolder(eDCType kind);

/** The factory's folder of spaces, headphones or profiles; for any other kind that of compensations. May not exist. */
juce::File getFactoryContentFolder(eDCType kind);

/** The file of the favourite spaces; for any other kind that of headphones. Creates nothing. */
juce::File getFavouritesFile(eDCType kind);

/** What lies directly in a folder, in order of the names; nothing if it is no folder. */
juce::Array<juce::File> findChildren(const juce::File& folder, int whatToLookFor, const juce::String& pattern = "*");

/** The item folders in a kind's folder, in order of their names. */
juce::Array<juce::File> findItemFolders(const juce::File& kindFolder);

/** Deletes the folder or, failing that, moves it to the recycle bin. */
void deleteItemFolder(const juce::File& itemFolder);

/** Deletes the item folders that hold nothing but hidden entries. */
void deleteEmptyItemFolders(const juce::File& kindFolder);

/** Deletes the user's empty item folders: of spaces, headphones and profiles if `mainKinds` is set, and of
    compensations if that is `kind`. */
void cleanUserContentFolders(bool mainKinds, eDCType kind = eDCType::None);

} // namespace ostrel
