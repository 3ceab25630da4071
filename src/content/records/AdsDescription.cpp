/*
 * Turns the catalogue of ads into a juce::var and back. The catalogue's plain numbers go through a
 * field table, while its bundles and their items are built by hand, each level calling the fromVar
 * or toVar of the one below. The loaded picture of an item takes no part in either direction.
 */
#include "content/records/AdsDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
const Field<AdsDescription> adsFields[] = {
    {AdsKeys::id, &AdsDescription::ID},
    {AdsKeys::version, &AdsDescription::Version},
    {AdsKeys::lastAd, &AdsDescription::last_ad},
};
} // namespace

AdsDescription::Item AdsDescription::Item::fromVar(const juce::var& value)
{
    // Unparsed, the link is saved again character for character.
    return {value[AdsKeys::image].toString(), juce::URL::createWithoutParsing(value[AdsKeys::url].toString())};
}

juce::var AdsDescription::Item::toVar() const
{
    return SortedObject().set(AdsKeys::image, img).set(AdsKeys::url, url.toString(true)).toVar();
}

AdsDescription::Bundle AdsDescription::Bundle::fromVar(const juce::var& value)
{
    // The values are matched to the members by position, so this order must follow the declaration
    // of Bundle.
    return {value[AdsKeys::id], Item::fromVar(value[AdsKeys::splash]), Item::fromVar(value[AdsKeys::skyLeft]),
            Item::fromVar(value[AdsKeys::skyRight])};
}

juce::var AdsDescription::Bundle::toVar() const
{
    return SortedObject()
        .set(AdsKeys::id, ID)
        .set(AdsKeys::splash, splash.toVar())
        .set(AdsKeys::skyLeft, sky_left.toVar())
        .set(AdsKeys::skyRight, sky_right.toVar())
        .toVar();
}

AdsDescription AdsDescription::fromVar(const juce::var& value)
{
    auto catalogue = readRecord(adsFields, value);
    // Without a list under this key the map stays empty; last_ad is not checked against it.
    catalogue.ads = readRecordsById<Bundle>(value[AdsKeys::ads]);
    return catalogue;
}

juce::var AdsDescription::toVar() const
{
    return SortedObject().set(adsFields, *this).set(AdsKeys::ads, writeRecords(ads)).toVar();
}
} // namespace ostrel
