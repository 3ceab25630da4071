#pragma once

#include "api/model/Ads.h"
#include "api/model/BinauralProfile.h"
#include "api/model/HeadphoneCompensation.h"
#include "api/model/HeadphoneCompensationsBundle.h"
#include "api/model/HeadphoneEmulationPreview.h"
#include "api/model/News.h"
#include "api/model/RefreshResponse.h"
#include "api/model/RoomPreview.h"
#include "api/model/SoftwareUpdate.h"
#include "api/model/TrackEvent.h"
#include "api/model/User.h"
#include "content/records/ContentDescription.h"
#include "content/records/TokensDescription.h"
#include "session/SoftwareUpdateDescription.h"

#include <optional>

// Between the backend's models and the product's records. Everything that the backend says enters through here.
namespace ostrel::wire
{

using org::openapitools::client::Text;
namespace model = org::openapitools::client::model;

Text toText(const juce::String& text);

/** Empty for bytes that are no UTF-8. */
juce::String fromUtf8(const std::string& bytes);
juce::String fromText(const Text& text);

/** Empty unless it is an http or https address: anything else could make the system open a file or a program. */
juce::String toWebLink(const Text& text);

SpaceContentDescription convertRoomPreview(const model::RoomPreview& room);
HeadphonesContentDescription convertHeadphonePreview(const model::HeadphoneEmulationPreview& emulation);
BinauralProfileDescription convertBinauralProfile(const model::BinauralProfile& profile);
HeadphoneCompensationDescription convertCompensation(const model::HeadphoneCompensation& compensation);
HeadphoneCompensationBundleDescription convertBundle(const model::HeadphoneCompensationsBundle& bundle);
NewsDescription convertNews(const model::News& news);
AdsDescription convertAds(const model::Ads& catalogue);
SoftwareUpdateDescription convertUpdate(const model::SoftwareUpdate& update);

/** The sign-in that a reply grants, stamped with the present time; nothing if it lacks the token or the user. */
std::optional<TokensDescription> convertSignIn(const model::User& reply, const juce::String& userName);

/** `signIn` with the token and the links of a reply, stamped with the present time; nothing if it lacks the token. */
std::optional<TokensDescription> convertRefresh(const model::RefreshResponse& reply, TokensDescription signIn);

std::shared_ptr<model::TrackEvent> makeEvent(model::TrackEvent::Event_typeEnum type, int userId);

/** Null for no record and for a news item. */
std::shared_ptr<model::TrackEvent> makeSelectionEvent(const ContentDescription& content, int userId);
std::shared_ptr<model::TrackEvent> makeTimerEvent(int userId, int sessionSeconds, int bypassSeconds);

} // namespace ostrel::wire
