#pragma once

#include <string>

namespace ostrel::platform
{
/** The ISO 639 name of the user's language, or "en" when the system names none. Any thread. */
std::string getUserLanguage();
} // namespace ostrel::platform
