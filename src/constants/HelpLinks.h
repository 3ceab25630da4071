#pragma once

/** The maker's web pages. A signed-in account may bring a link of its own for each. */
namespace ostrel::HelpLinks
{
inline constexpr auto binauralProfileHelp = "https://www.ostrel.example/ambirex/binaural-profile";
inline constexpr auto bugReport = "https://support.ostrel.example/ambirex/report";
inline constexpr auto account = "https://account.ostrel.example/sign-in";
inline constexpr auto privacy = "https://www.ostrel.example/privacy";
inline constexpr auto onlineGuide = "https://www.ostrel.example/ambirex/guide";
} // namespace ostrel::HelpLinks
