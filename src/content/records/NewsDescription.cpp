/*
 * Maps a news item to and from a juce::var through one table for both directions.
 */
#include "content/records/NewsDescription.h"

#include "constants/RecordKeys.h"
#include "content/records/RecordFields.h"

namespace ostrel
{
namespace
{
namespace keys = ContentDescriptorKeys;
using News = NewsDescription;

const Field<News> newsFields[] = {
    {keys::id, &News::ID},
    {keys::title, &News::Title},
    {keys::text, &News::Text},
    {keys::subtitle, &News::Subtitle},
    {keys::imgName, &News::ImgName},
    {keys::link, &News::Link},
    {keys::linkText, &News::LinkText},
    {keys::wasRead, &News::WasRead},
};
} // namespace

NewsDescription NewsDescription::fromVar(const juce::var& value)
{
    // The member's default of true for WasRead does not survive this: a missing key overwrites it
    // with false, so such an item counts as unread.
    return readRecord(newsFields, value);
}

juce::var NewsDescription::toVar() const
{
    return SortedObject().set(newsFields, *this).toVar();
}
} // namespace ostrel
