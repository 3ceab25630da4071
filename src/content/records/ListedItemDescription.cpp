/*
 * Holds the part of reading, writing and folder naming that the listed kinds of item share. A
 * derived record fills its own members and calls readCommonFields on itself; for writing it
 * extends the object that writeCommonFields returns.
 */
#include "content/records/ListedItemDescription.h"

#include "constants/Lists.h"
#include "constants/RecordKeys.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using Item = ListedItemDescription;

const Field<Item> listedItemFields[] = {
    {keys::id, &Item::ID},
    {keys::sort, &Item::Sort},
    {keys::version, &Item::Version},
    {keys::descriptionType, &Item::DescriptionType},
    {keys::autoDownload, &Item::autoDownload},
    {keys::category, &Item::Category},
    {keys::name, &Item::Name},
    {keys::tooltip, &Item::Tooltip},
    {keys::tileImage, &Item::TileImage},
    {keys::previewDialogImage, &Item::PreviewDialogImage},
    {keys::previewDialogText, &Item::PreviewDialogText},
    {keys::capturedBy, &Item::CapturedBy},
};
} // namespace

juce::String ListedItemDescription::getFolderName() const
{
    return makeItemFolderName(ID, Name);
}

void ListedItemDescription::readCommonFields(const juce::var& value)
{
    // Overwrites the members in the table, defaults included, so a record without a description
    // type reads as 0, which is installedType. Members outside it, such as folder and isNew, keep
    // their values.
    readFields(listedItemFields, value, *this);
}

SortedObject ListedItemDescription::writeCommonFields() const
{
    return SortedObject().set(listedItemFields, *this);
}

juce::String getSpaceCategoryName(int category)
{
    // Index 0 is the fallback, so flags start at index 1: category 4 belongs to index 3, as 1 << 2
    // is 4. A sum such as 3 equals no single flag.
    for (int index = 1; index < SpaceCategoryNames.size(); ++index)
        if (category == 1 << (index - 1))
            return SpaceCategoryNames[index];

    return SpaceCategoryNames[0];
}
} // namespace ostrel
