#pragma once

#include <string_view>

namespace ostrel::test
{
/** A JSON string as a sender wrote it, between its quotes, and the UTF-8 that every reader of JSON in the product must
    give for it: each lone surrogate, high or low, escaped or in bytes, as U+FFFD, and a pair of escapes joined. */
struct SurrogateCase
{
    std::string_view written, read;
};

inline constexpr SurrogateCase surrogateCases[] = {
    {R"(\udc00)", "\xef\xbf\xbd"},
    {R"(\ud800)", "\xef\xbf\xbd"},
    {R"(Room\uDBFF40)", "Room\xef\xbf\xbd"
                        "40"},
    {R"(\ud800\ud800)", "\xef\xbf\xbd\xef\xbf\xbd"},
    {R"(\udc00\ud800)", "\xef\xbf\xbd\xef\xbf\xbd"},
    {R"(\ud800\u0041)", "\xef\xbf\xbd"
                        "A"},
    {R"(\ud800\n)", "\xef\xbf\xbd\n"},
    {R"(\ud800\udc00)", "\xf0\x90\x80\x80"},
    {R"(\uD83D\uDE00\uDC00)", "\xf0\x9f\x98\x80\xef\xbf\xbd"},
    {"\xed\xa0\x80", "\xef\xbf\xbd"},
    {"Room\xed\xb0\x80"
     "40",
     "Room\xef\xbf\xbd"
     "40"},
    {"\xed\xa0\xbd\xed\xb8\x80", "\xef\xbf\xbd\xef\xbf\xbd"},
    {"\xed\x9f\xbf", "\xed\x9f\xbf"},
    {R"(\\ud800)", R"(\ud800)"},
    {R"(\\\ud800)", "\\\xef\xbf\xbd"},
};
} // namespace ostrel::test
