/*
 * Converts the package of compensations to and from its stored form, and also reads the list that
 * a package brings along. The two forms spell their keys differently, hence two tables: the stored
 * entries go through the compensation's own fromVar, the package's list through packageFields.
 * Both ways of reading keep the first entry of an ID.
 */
#include "content/records/HeadphoneCompensationBundleDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using Bundle = HeadphoneCompensationBundleDescription;
using Compensation = HeadphoneCompensationDescription;

const Field<Bundle> compensationBundleFields[] = {
    {keys::id, &Bundle::ID},
    {keys::version, &Bundle::Version},
    {keys::name, &Bundle::Name},
    {keys::zipFileLink, &Bundle::zipFileLink},
};

// Has no link, so zipFileLink stays empty in entries read through this table.
const Field<Compensation> packageFields[] = {
    {CompensationPackageKeys::id, &Compensation::ID},
    {CompensationPackageKeys::version, &Compensation::Version},
    {CompensationPackageKeys::name, &Compensation::Name},
    {CompensationPackageKeys::brand, &Compensation::Brand},
    {CompensationPackageKeys::binFileBaseName, &Compensation::BinFileBaseName},
};
} // namespace

HeadphoneCompensationBundleDescription HeadphoneCompensationBundleDescription::fromVar(const juce::var& value)
{
    auto bundle = readRecord(compensationBundleFields, value);
    bundle.compensations = readRecordsById<Compensation>(value[keys::compensations]);
    return bundle;
}

juce::var HeadphoneCompensationBundleDescription::toVar() const
{
    return SortedObject()
        .set(compensationBundleFields, *this)
        .set(keys::compensations, writeRecords(compensations))
        .toVar();
}

void readCompensationList(const juce::var& list, std::map<juce::int64, Compensation>& compensations)
{
    for (const auto& element : getElements(list))
    {
        const auto compensation = readRecord(packageFields, element);
        // emplace leaves an existing entry alone: if the map holds ID 3 already, an element with
        // ID 3 is dropped, whatever its version.
        compensations.emplace(compensation.ID, compensation);
    }
}
} // namespace ostrel
