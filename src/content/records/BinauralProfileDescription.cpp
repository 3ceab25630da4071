/*
 * Reads and writes a profile through one table that serves both directions, so a key added there
 * is both loaded and saved. The folder is not in the table: it is empty after reading and is
 * missing from the written form.
 */
#include "content/records/BinauralProfileDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using Profile = BinauralProfileDescription;

const Field<Profile> binauralProfileFields[] = {
    {keys::id, &Profile::ID},
    {keys::binauralId, &Profile::binauralId},
    {keys::version, &Profile::Version},
    {keys::name, &Profile::Name},
    {keys::binFileBaseName, &Profile::BinFileBaseName},
    {keys::zipFileLink, &Profile::zipFileLink},
    {keys::isDefaultProfile, &Profile::isDefaultProfile},
    {keys::isUserProfile, &Profile::isUserProfile},
};
} // namespace

BinauralProfileDescription BinauralProfileDescription::fromVar(const juce::var& value)
{
    return readRecord(binauralProfileFields, value);
}

juce::var BinauralProfileDescription::toVar() const
{
    return SortedObject().set(binauralProfileFields, *this).toVar();
}

juce::String BinauralProfileDescription::getFolderName() const
{
    // Built afresh from ID and Name at each call, so a change to either gives another folder name.
    return makeItemFolderName(ID, Name);
}
} // namespace ostrel
