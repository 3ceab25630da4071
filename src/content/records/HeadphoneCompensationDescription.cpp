/*
 * Reads and writes one compensation through a shared table, and derives its folder's name from its
 * ID, brand and name.
 */
#include "content/records/HeadphoneCompensationDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/ItemNames.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using Compensation = HeadphoneCompensationDescription;

const Field<Compensation> compensationFields[] = {
    {keys::id, &Compensation::ID},
    {keys::version, &Compensation::Version},
    {keys::name, &Compensation::Name},
    {keys::brand, &Compensation::Brand},
    {keys::binFileBaseName, &Compensation::BinFileBaseName},
};
} // namespace

HeadphoneCompensationDescription HeadphoneCompensationDescription::fromVar(const juce::var& value)
{
    auto compensation = readRecord(compensationFields, value);
    // Read apart from the table because toVar writes all that the table lists; an entry there
    // would put the link into the stored form.
    compensation.zipFileLink = value[keys::zipFileLink].toString();
    return compensation;
}

juce::var HeadphoneCompensationDescription::toVar() const
{
    return SortedObject().set(compensationFields, *this).toVar();
}

juce::String HeadphoneCompensationDescription::getFolderName() const
{
    // ID 3, brand "Acme" and name "HP 1" give "3_Acme_HP_1".
    return makeItemFolderName(ID, Brand + "_" + Name);
}
} // namespace ostrel
