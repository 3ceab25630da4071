#pragma once

#include <juce_core/juce_core.h>

/** The keys of the description files of every kind of content. */
namespace ostrel::ContentDescriptorKeys
{
inline const juce::Identifier descriptionType{"DescriptionType"};
inline const juce::Identifier id{"ID"};
inline const juce::Identifier sort{"Sort"};
inline const juce::Identifier version{"Version"};
inline const juce::Identifier name{"Name"};
inline const juce::Identifier tooltip{"Tooltip"};
inline const juce::Identifier category{"Category"};
inline const juce::Identifier tileImage{"TileImage"};
inline const juce::Identifier previewDialogImage{"PreviewDialogImage"};
inline const juce::Identifier previewDialogText{"PreviewDialogText"};
inline const juce::Identifier capturedBy{"CapturedBy"};
inline const juce::Identifier binFileBaseName{"BinFileBaseName"};
inline const juce::Identifier autoDownload{"autoDownload"};
inline const juce::Identifier zipFileLink{"zipFileLink"};
inline const juce::Identifier apiResponse{"apiResponse"};

// Spaces
inline const juce::Identifier reverbLength{"ReverbLength"};
inline const juce::Identifier defaultPlaybackSystem{"DefaultPlaybackSystem"};
inline const juce::Identifier playbackSystemsJSONs{"PlaybackSystemsJSONs"};

// Playback systems
inline const juce::Identifier imageName{"ImageName"};
inline const juce::Identifier t60{"T60"};
inline const juce::Identifier t60TargetPercent{"T60target_perc"};
inline const juce::Identifier diffuseGainDb{"DIFgain_dB"};
inline const juce::Identifier loudnessModelParams{"LoudnessModel_params"};

// Headphone emulations and compensations
inline const juce::Identifier bigImage{"BigImage"};
inline const juce::Identifier brand{"Brand"};
inline const juce::Identifier compensations{"compensations"};

// Binaural profiles
inline const juce::Identifier binauralId{"binauralId"};
inline const juce::Identifier isDefaultProfile{"isDefaultProfile"};
inline const juce::Identifier isUserProfile{"isUserProfile"};

// News
inline const juce::Identifier title{"Title"};
inline const juce::Identifier text{"Text"};
inline const juce::Identifier subtitle{"Subtitle"};
inline const juce::Identifier imgName{"ImgName"};
inline const juce::Identifier link{"Link"};
inline const juce::Identifier linkText{"LinkText"};
inline const juce::Identifier wasRead{"WasRead"};
} // namespace ostrel::ContentDescriptorKeys

/** The keys of the list inside a downloaded compensation bundle, which the backend spells in lower case. */
namespace ostrel::CompensationPackageKeys
{
inline const juce::Identifier id{"id"};
inline const juce::Identifier version{"version"};
inline const juce::Identifier name{"name"};
inline const juce::Identifier brand{"brand"};
inline const juce::Identifier binFileBaseName{"binFileBaseName"};
} // namespace ostrel::CompensationPackageKeys

/** The keys of the per-room equaliser and roominess lists. */
namespace ostrel::RoomListKeys
{
inline const juce::Identifier id{"ID"};
inline const juce::Identifier roomEQs{"roomEQs"};
inline const juce::Identifier eq{"eq"};
inline const juce::Identifier eqOn{"eq_on"};
inline const juce::Identifier roominessBundle{"roominessBundle"};
inline const juce::Identifier roominess{"rm"};
} // namespace ostrel::RoomListKeys

/** The keys of the ads file. */
namespace ostrel::AdsKeys
{
inline const juce::Identifier id{"ID"};
inline const juce::Identifier version{"Version"};
inline const juce::Identifier lastAd{"last_ad"};
inline const juce::Identifier ads{"ads"};
inline const juce::Identifier splash{"splash"};
inline const juce::Identifier skyLeft{"sky_left"};
inline const juce::Identifier skyRight{"sky_right"};
inline const juce::Identifier image{"img"};
inline const juce::Identifier url{"url"};
} // namespace ostrel::AdsKeys

/** The keys of the stored sign-in. */
namespace ostrel::AccountKeys
{
inline const juce::Identifier loginSuccessful{"loginSuccessful"};
inline const juce::Identifier token{"token"};
inline const juce::Identifier logoutToken{"logout_token"};
inline const juce::Identifier username{"username"};
inline const juce::Identifier userId{"user_id"};
inline const juce::Identifier hrttfTrainingLink{"hrttfTrainingLink"};
inline const juce::Identifier accountLink{"account_link"};
inline const juce::Identifier privacyLink{"privacy_link"};
inline const juce::Identifier onlineGuideLink{"online_guide_link"};
inline const juce::Identifier onlineSupportForm{"online_support_form"};
inline const juce::Identifier timeStamp{"timeStamp"};
} // namespace ostrel::AccountKeys

/** The tags and attributes of a favourites file. A child's tag is the prefix and its position, from 0. */
namespace ostrel::FavouritesKeys
{
inline const juce::Identifier root{"Favourites"};
inline const juce::Identifier childPrefix{"fav"};
inline const juce::Identifier id{"ID"};
inline const juce::Identifier name{"Name"};
} // namespace ostrel::FavouritesKeys
