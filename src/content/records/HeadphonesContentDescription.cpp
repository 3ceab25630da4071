/*
 * Adds the two fields of a headphone emulation to those that all listed items share, in reading
 * and in writing. Reading leaves the folder empty, so it must be set before validate looks for the
 * pictures there.
 */
#include "content/records/HeadphonesContentDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
using Headphones = HeadphonesContentDescription;

const Field<Headphones> headphonesFields[] = {
    {ContentDescriptorKeys::bigImage, &Headphones::BigImage},
    {ContentDescriptorKeys::binFileBaseName, &Headphones::BinFileBaseName},
};
} // namespace

HeadphonesContentDescription HeadphonesContentDescription::fromVar(const juce::var& value)
{
    auto headphones = readRecord(headphonesFields, value);
    headphones.readCommonFields(value);
    return headphones;
}

juce::var HeadphonesContentDescription::toVar() const
{
    return writeCommonFields().set(headphonesFields, *this).toVar();
}

bool HeadphonesContentDescription::validate()
{
    std::vector pictures{&TileImage, &PreviewDialogImage};

    if (isPlayable())
        pictures.push_back(&BigImage);

    // The base name is tested first, so a bad one leaves the pictures' names as they were, just as
    // a missing picture does.
    return isSafeBaseName(BinFileBaseName) && replaceByPictureKeys(folder, pictures);
}
} // namespace ostrel
