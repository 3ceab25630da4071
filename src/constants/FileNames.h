#pragma once

/** The folders and files below the user's root and the factory root. */
namespace ostrel::ContentFolderAndFileNames
{
inline constexpr auto spacesFolder = "Spaces";
inline constexpr auto headphonesFolder = "Headphones";
inline constexpr auto compensationsFolder = "Compensations";
inline constexpr auto binauralProfilesFolder = "BinauralProfiles";
inline constexpr auto newsFolder = "News";
inline constexpr auto settingsFolder = "Settings";
inline constexpr auto adsFolder = "Ads";
inline constexpr auto favouritesFolder = "Favourites";
inline constexpr auto presetsFolder = "Presets";
inline constexpr auto signInFolder = "SignIn";

inline constexpr auto description = "Description.json";
inline constexpr auto compensationsBundle = "CompensationsBundle.json";
inline constexpr auto compensationsData = "compensations.bin";
inline constexpr auto compensationsList = "compensations.json";
inline constexpr auto news = "News.json";
inline constexpr auto ads = "Ads.json";
inline constexpr auto settings = "Settings.json";
inline constexpr auto tokens = "Tokens.json";
inline constexpr auto persistentState = "PersistentState.xml";
inline constexpr auto favouriteSpaces = "Spaces.xml";
inline constexpr auto favouriteHeadphones = "Headphones.xml";

inline constexpr auto tileImage = "TileImage.jpg";
inline constexpr auto previewImage = "PreviewImage.jpg";
inline constexpr auto newsImage = "NewsImage.jpg";
inline constexpr auto bigImage = "BigImage.jpg";
inline constexpr auto bigImage2x = "BigImage@2x.jpg";
inline constexpr auto splashImage = "splash.jpg";
inline constexpr auto skyLeftImage = "skyL.jpg";
inline constexpr auto skyRightImage = "skyR.jpg";
} // namespace ostrel::ContentFolderAndFileNames

/** What is appended to an item's base name to name its data files: for a space the part, then for all the rate. */
namespace ostrel::RenderFileNameParts
{
inline constexpr auto direct = "_DIR";
inline constexpr auto diffuse = "_DIF";
inline constexpr auto block44100 = "_44100.bin";
inline constexpr auto block48000 = "_48000.bin";
inline constexpr auto response44100 = "_44100.wav";
inline constexpr auto response48000 = "_48000.wav";
} // namespace ostrel::RenderFileNameParts

namespace ostrel
{
/** The base name in the record of a headphone emulation of which only the preview is installed. */
inline constexpr auto PreviewBinFileBaseName = "ZER_UDA";
} // namespace ostrel
