#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel
{
/** The one rule for surrogates in JSON, wherever it is read: a lone one, high or low, escaped or spelled in UTF-8's
    bytes (which has none), reads as U+FFFD, and the rest of the document as it is. A high escape followed by a low one
    is a pair, and stays. Standard library only, so that the backend's client shares it. */
struct JsonSurrogates
{
    /** Any thread, one pass. Calls found(offset, length) for each lone surrogate of the text, in order: 6 bytes of an
        escape, found within strings only, or 3 bytes of UTF-8. */
    template <typename Found>
    static void forEachLone(std::string_view text, Found&& found)
    {
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            const auto byte = static_cast<std::uint8_t>(text[i]);
            if (byte == 0xed && i + 2 < text.size() && (static_cast<std::uint8_t>(text[i + 1]) & 0xe0) == 0xa0)
            {
                found(i, 3);
                i += 2;
            }
            else if (byte == '"')
            {
                inString = !inString;
            }
            else if (byte == '\\' && inString)
            {
                const auto unit = readEscape(text, i);
                if (unit >= 0xd800 && unit < 0xdc00 && isLow(readEscape(text, i + 6)))
                    i += 6;
                else if (unit >= 0xd800 && unit < 0xe000)
                    found(i, 6);
                i += unit >= 0 ? 5 : 1;
            }
        }
    }

    /** Whether the text holds a lone surrogate. */
    static bool holdsLone(std::string_view text)
    {
        bool holds = false;
        forEachLone(text, [&](std::size_t, std::size_t) { holds = true; });
        return holds;
    }

    /** Replaces, in place, each lone surrogate by U+FFFD in as many bytes: "\uFFFD" for an escape, its UTF-8 for
        bytes. */
    static void replaceLone(std::span<char> text)
    {
        forEachLone(std::string_view(text.data(), text.size()),
                    [&](std::size_t offset, std::size_t length)
                    {
                        constexpr std::string_view escape = "\\uFFFD", bytes = "\xef\xbf\xbd";
                        (length == escape.size() ? escape : bytes).copy(text.data() + offset, length);
                    });
    }

private:
    /** The unit of a "\uXXXX" escape at the offset; -1 for anything else there. */
    static int readEscape(std::string_view text, std::size_t offset)
    {
        if (offset + 6 > text.size() || text[offset] != '\\' || text[offset + 1] != 'u')
            return -1;

        int unit = 0;
        for (std::size_t i = offset + 2; i < offset + 6; ++i)
        {
            const char digit = text[i];
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                             : -1;
            if (value < 0)
                return -1;
            unit = unit * 16 + value;
        }
        return unit;
    }

    static bool isLow(int unit) { return unit >= 0xdc00 && unit < 0xe000; }
};
} // namespace ostrel
