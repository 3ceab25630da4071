#pragma once

/** Who made this, what it is called and which version it is. */
namespace ostrel::Product
{
inline constexpr auto maker = "OSTREL";
inline constexpr auto name = "Ambirex 2";
inline constexpr auto applicationId = "example.ostrel.Ambirex2";
inline constexpr auto versionText = "2.0.2";

/** The version as saved states carry it: major * 65536 + minor * 256 + patch. */
inline constexpr int versionCode = 0x020002;
} // namespace ostrel::Product
