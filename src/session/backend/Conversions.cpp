#include "session/backend/Conversions.h"

#include "constants/FileNames.h"
#include "storage/WebLink.h"

#include <algorithm>
#include <cmath>

namespace ostrel::wire
{
namespace
{

namespace client = org::openapitools::client;
using ContentType = model::TrackEvent::Content_typeEnum;
using EventType = model::TrackEvent::Event_typeEnum;

/** What the previews of rooms and of headphone emulations have in common. */
template <typename Record, typename Preview>
Record convertListedItem(const Preview& preview)
{
    std::uint32_t categories = 0; // Unsigned, so that the sum wraps.

    for (const auto& category : preview.category.get())
        categories += static_cast<std::uint32_t>(category->cid.get());

    Record record;
    record.DescriptionType = Record::previewType;
    record.ID = preview.id.get();
    record.Version = static_cast<int>(preview.version.get());
    record.Sort = preview.sort.get();
    record.Name = fromText(preview.name.get());
    record.Tooltip = fromText(preview.summary.get());
    record.PreviewDialogText = fromText(preview.description.get());
    record.TileImage = toWebLink(preview.TileImage.get());
    record.PreviewDialogImage = toWebLink(preview.previewImageLarge.get());
    record.CapturedBy = fromText(preview.author_name.get());
    record.Category = static_cast<int>(categories);
    record.autoDownload = preview.autoDownload.get();
    return record;
}

/** What the replies to a sign-in and to a refresh have in common. */
template <typename Reply>
std::optional<TokensDescription> takeTokenAndLinks(const Reply& reply, TokensDescription signIn)
{
    signIn.token = fromText(reply.token.get());

    // The token becomes part of a header, which a line break would end.
    if (signIn.token.isEmpty() || signIn.token.containsAnyOf("\r\n"))
        return std::nullopt;

    signIn.hrttfTrainingLink = toWebLink(reply.hrtf_training_link.get());
    signIn.account_link = toWebLink(reply.account_link.get());
    signIn.privacy_link = toWebLink(reply.privacy_link.get());
    signIn.online_guide_link = toWebLink(reply.online_guide_link.get());
    signIn.online_support_form = toWebLink(reply.online_support_form.get());
    signIn.timeStamp = juce::Time::getCurrentTime().toISO8601(true);
    return signIn;
}

AdsDescription::Item convertAd(const std::shared_ptr<model::AdItem>& ad)
{
    AdsDescription::Item item;

    if (ad != nullptr)
    {
        item.img = toWebLink(ad->image.get());
        item.url = toWebLink(ad->link.get());
    }

    return item;
}

template <typename Record>
void describeIfHeld(model::TrackEvent& event, const ContentDescription& content, ContentType type,
                    juce::int64 Record::*id)
{
    if (const auto* record = std::get_if<Record>(&content))
    {
        event.content_type.set(type);
        event.content_name.set(toText(record->Name));
        event.content_id.set(static_cast<std::int32_t>(record->*id));
    }
}

std::shared_ptr<model::TrackEvent_event_attributes_inner> makeAttribute(std::string_view name, int value)
{
    auto attribute = std::make_shared<model::TrackEvent_event_attributes_inner>();
    attribute->name.set(client::toText(name));
    attribute->value.set(model::ModelBase::toString(value));
    return attribute;
}

} // namespace

Text toText(const juce::String& text)
{
    return client::toText(text.toStdString());
}

juce::String fromUtf8(const std::string& bytes)
{
    const bool isValid = juce::CharPointer_UTF8::isValidString(bytes.c_str(), static_cast<int>(bytes.size()));
    return isValid ? juce::String::fromUTF8(bytes.c_str()) : juce::String();
}

juce::String fromText(const Text& text)
{
    return fromUtf8(client::toUtf8(text));
}

juce::String toWebLink(const Text& text)
{
    const auto link = fromText(text);
    return makeSafeWebLink(link).isNotEmpty() ? link.trim() : juce::String();
}

SpaceContentDescription convertRoomPreview(const model::RoomPreview& room)
{
    // A length that is no number could be neither sorted nor stored.
    const auto seconds = room.reverb_length.get();
    auto space = convertListedItem<SpaceContentDescription>(room);
    space.ReverbLength = std::abs(seconds) <= std::numeric_limits<float>::max() ? static_cast<float>(seconds) : 0.0f;
    return space;
}

HeadphonesContentDescription convertHeadphonePreview(const model::HeadphoneEmulationPreview& emulation)
{
    auto headphones = convertListedItem<HeadphonesContentDescription>(emulation);
    headphones.BinFileBaseName = PreviewBinFileBaseName;
    return headphones;
}

BinauralProfileDescription convertBinauralProfile(const model::BinauralProfile& profile)
{
    return {.ID = profile.id.get(),
            .binauralId = profile.binauralId.get(),
            .Version = profile.version.get(),
            .Name = fromText(profile.name.get()),
            .BinFileBaseName = fromText(profile.binFileBaseName.get()),
            .zipFileLink = toWebLink(profile.zipFileLink.get()),
            .isDefaultProfile = profile.isDefaultProfile.get(),
            .isUserProfile = profile.isUserProfile.get()};
}

HeadphoneCompensationDescription convertCompensation(const model::HeadphoneCompensation& compensation)
{
    HeadphoneCompensationDescription record;
    record.ID = compensation.id.get();
    record.Version = compensation.version.get();
    record.Name = fromText(compensation.name.get());
    record.BinFileBaseName = fromText(compensation.binFileBaseName.get());
    record.zipFileLink = toWebLink(compensation.zipFileLink.get());
    return record;
}

HeadphoneCompensationBundleDescription convertBundle(const model::HeadphoneCompensationsBundle& bundle)
{
    return {.ID = bundle.id.get(),
            .Version = bundle.version.get(),
            .Name = fromText(bundle.name.get()),
            .zipFileLink = toWebLink(bundle.zipFileLink.get())};
}

NewsDescription convertNews(const model::News& news)
{
    return {.ID = news.id.get(),
            .Title = fromText(news.title.get()),
            .Text = fromText(news.text.get()),
            .Subtitle = fromText(news.subtitle.get()),
            .ImgName = toWebLink(news.photoUrls.get()),
            .Link = toWebLink(news.link.get()),
            .LinkText = fromText(news.link_text.get())};
}

AdsDescription convertAds(const model::Ads& catalogue)
{
    AdsDescription record;
    record.ID = catalogue.id.get();
    record.Version = catalogue.version.get();

    for (const auto& bundle : catalogue.ads.get())
        record.ads.try_emplace(bundle->id.get(),
                               AdsDescription::Bundle{.ID = bundle->id.get(),
                                                      .splash = convertAd(bundle->splash.get()),
                                                      .sky_left = convertAd(bundle->skyscraper_left.get()),
                                                      .sky_right = convertAd(bundle->skyscraper_right.get())});

    return record;
}

SoftwareUpdateDescription convertUpdate(const model::SoftwareUpdate& update)
{
    return {VersionNumber(fromText(update.version.get())), toWebLink(update.link.get()),
            fromText(update.description.get())};
}

std::optional<TokensDescription> convertSignIn(const model::User& reply, const juce::String& userName)
{
    if (reply.current_user.get() == nullptr)
        return std::nullopt;

    return takeTokenAndLinks(reply, {.loginSuccessful = true,
                                     .logout_token = fromText(reply.logout_token.get()),
                                     .username = userName,
                                     .user_id = reply.current_user.get()->uid.get()});
}

std::optional<TokensDescription> convertRefresh(const model::RefreshResponse& reply, TokensDescription signIn)
{
    return takeTokenAndLinks(reply, std::move(signIn));
}

std::shared_ptr<model::TrackEvent> makeEvent(EventType type, int userId)
{
    auto event = std::make_shared<model::TrackEvent>();
    event->event_type.set(type);
    event->user_id.set(userId);
    return event;
}

std::shared_ptr<model::TrackEvent> makeSelectionEvent(const ContentDescription& content, int userId)
{
    if (std::holds_alternative<std::nullptr_t>(content) || std::holds_alternative<NewsDescription>(content))
        return nullptr;

    auto event = makeEvent(EventType::select_content, userId);
    describeIfHeld<SpaceContentDescription>(*event, content, ContentType::room, &SpaceContentDescription::ID);
    describeIfHeld<HeadphonesContentDescription>(*event, content, ContentType::headphone,
                                                 &HeadphonesContentDescription::ID);
    describeIfHeld(*event, content, ContentType::speaker, &PlaybackSystemDescription::ID);
    describeIfHeld(*event, content, ContentType::compensation, &HeadphoneCompensationDescription::ID);
    describeIfHeld(*event, content, ContentType::binauralprofile, &BinauralProfileDescription::binauralId);
    return event;
}

std::shared_ptr<model::TrackEvent> makeTimerEvent(int userId, int sessionSeconds, int bypassSeconds)
{
    auto event = makeEvent(EventType::timer, userId);
    event->content_type.set(ContentType::application);
    event->event_attributes.set(
        {makeAttribute("session_duration", sessionSeconds), makeAttribute("bypass_duration", bypassSeconds)});
    return event;
}

} // namespace ostrel::wire
