#pragma once

#include <cpprest/asyncrt_utils.h>

#include <string>
#include <string_view>

namespace org::openapitools::client
{

/** The HTTP library's string: UTF-16 on Windows, UTF-8 elsewhere. On the wire it is always UTF-8. */
using Text = utility::string_t;

inline Text toText(std::string_view utf8)
{
    return utility::conversions::to_string_t(std::string(utf8));
}

inline std::string toUtf8(const Text& text)
{
    return utility::conversions::to_utf8string(text);
}

inline constexpr std::string_view jsonMediaType = "application/json";

} // namespace org::openapitools::client
