#include "storage/Json.h"

#include "storage/JsonLimits.h"
#include "storage/JsonSurrogates.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <new>
#include <vector>

namespace ostrel
{
namespace
{
/** The text as a framework string, which ends at U+0000: an escaped "\u0000" reads as U+FFFD, as a lone surrogate
    does, so that the rest of the text is kept. */
juce::String toFrameworkString(std::string_view text)
{
    if (text.find('\0') == std::string_view::npos)
        return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));

    std::string mended;
    for (const char byte : text)
        if (byte == '\0')
            mended.append("\xef\xbf\xbd");
        else
            mended.push_back(byte);
    return juce::String::fromUTF8(mended.data(), static_cast<int>(mended.size()));
}

/** Builds the framework's values from the reader's events in one pass, without recursion: objects hold only the keys
    of the vocabulary, and anything under another key is skipped as it is read. Refuses, by returning false, what passes
    JsonLimits. */
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder>
{
public:
    explicit ValueBuilder(const JsonKeys& keysToKeep) : keys(keysToKeep) {}

    juce::var result;
    juce::String refusal;

    bool Null() { return add({}); }
    bool Bool(bool value) { return add(value); }

    /** Numbers come as written, so that they are typed as the framework types them: an integer within 31 bits is an
        int, a longer one an int64 (wrapping as the framework's does), anything with a point or an exponent a double,
        read whatever the C locale. The reader has refused one beyond a double's range before this. */
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        if (skipping())
            return add({});

        const std::string_view number(text, length);
        const bool negative = number.starts_with('-');
        const auto digits = number.substr(negative ? 1 : 0);

        if (digits.find_first_of(".eE") != std::string_view::npos)
        {
            double value = 0.0;
            std::from_chars(number.data(), number.data() + number.size(), value);
            return add(value);
        }

        juce::uint64 magnitude = 0;
        for (const char digit : digits)
            magnitude = magnitude * 10 + static_cast<juce::uint64>(digit - '0');

        const auto signedValue = static_cast<juce::int64>(negative ? 0 - magnitude : magnitude);
        return (magnitude >> 31) != 0 ? add(signedValue) : add(static_cast<int>(signedValue));
    }

    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (length > JsonLimits::stringBytes)
            return refuse("A string too long");
        return skipping() ? add({}) : add(toFrameworkString({text, length}));
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (length > JsonLimits::stringBytes)
            return refuse("A string too long");
        if (skippedLevels == 0)
        {
            key = keys.find(std::string_view(text, length));
            skipNext = key == nullptr;
        }
        return true;
    }

    bool StartObject() { return open(new juce::DynamicObject); }
    bool StartArray() { return open(juce::Array<juce::var>()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Frame
    {
        juce::var container;
        const juce::Identifier* key = nullptr; ///< Where the container goes in its parent object.
    };

    bool refuse(const char* why)
    {
        refusal = why;
        return false;
    }

    /** Whether the value that comes now is one to skip, as is all within it. */
    bool skipping() const { return skippedLevels > 0 || skipNext; }

    bool add(juce::var value)
    {
        if (skippedLevels > 0)
            return true;
        if (std::exchange(skipNext, false))
            return true;
        if (++values > JsonLimits::values)
            return refuse("Too many values");

        if (frames.empty())
            result = std::move(value);
        else if (auto* object = frames.back().container.getDynamicObject())
            object->setProperty(*key, value);
        else
            frames.back().container.getArray()->add(std::move(value));
        return true;
    }

    bool open(juce::var container)
    {
        if (++depth > JsonLimits::depth)
            return refuse("Nested too deeply");
        if (skippedLevels > 0 || std::exchange(skipNext, false))
        {
            ++skippedLevels;
            return true;
        }
        if (++containers > JsonLimits::containers)
            return refuse("Too many objects and arrays");

        frames.push_back({std::move(container), key});
        return true;
    }

    bool close()
    {
        --depth;
        if (skippedLevels > 0)
        {
            --skippedLevels;
            return true;
        }

        auto frame = std::move(frames.back());
        frames.pop_back();
        key = frame.key;
        return add(std::move(frame.container));
    }

    const JsonKeys& keys;
    std::vector<Frame> frames;
    const juce::Identifier* key = nullptr;
    bool skipNext = false;
    int skippedLevels = 0;
    int depth = 0;
    std::size_t values = 0;
    std::size_t containers = 0;
};

/** What the framework's parser says of the same fault, which the log has always shown; else the reader's words. */
juce::String describeFault(rapidjson::ParseErrorCode code)
{
    switch (code)
    {
        case rapidjson::kParseErrorStringMissQuotationMark:
            return "Unexpected EOF in string constant";
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
            return "Syntax error in unicode escape sequence";
        case rapidjson::kParseErrorObjectMissName:
            return "Expected a property name in double-quotes";
        case rapidjson::kParseErrorObjectMissColon:
            return "Expected ':'";
        case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
            return "Expected ',' or '}'";
        case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
            return "Expected ',' or ']'";
        case rapidjson::kParseErrorValueInvalid:
            return "Syntax error";
        default:
            return rapidjson::GetParseError_En(code);
    }
}

/** The column of a byte offset within its line, as the framework's parser counts them, from 1. */
juce::String describePlace(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const auto before = text.substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const auto column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return juce::String(line) + ":" + juce::String(static_cast<juce::int64>(column)) + ": error: ";
}
} // namespace

juce::Result parseJson(const juce::String& text, juce::var& value, const JsonKeys& keys)
{
    try
    {
        std::string_view bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());

        // A copy only for a text that holds a lone surrogate, which is rare.
        std::string mended;
        if (JsonSurrogates::holdsLone(bytes))
        {
            mended = bytes;
            JsonSurrogates::replaceLone(mended);
            bytes = mended;
        }

        const auto start = bytes.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
        {
            value = juce::var();
            return juce::Result::ok();
        }
        if (bytes[start] != '{' && bytes[start] != '[')
            return juce::Result::fail(describePlace(bytes, start) + "Expected '{' or '['");

        // What follows the outermost value is left unread, as the framework's parser leaves it.
        constexpr unsigned flags =
            rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseNumbersAsStringsFlag;
        rapidjson::MemoryStream stream(bytes.data(), bytes.size());
        rapidjson::Reader reader;
        ValueBuilder builder(keys);

        if (const auto parsed = reader.Parse<flags>(stream, builder); parsed.IsError())
        {
            const auto why = builder.refusal.isNotEmpty() ? builder.refusal : describeFault(parsed.Code());
            return juce::Result::fail(describePlace(bytes, parsed.Offset()) + why);
        }

        value = std::move(builder.result);
        return juce::Result::ok();
    }
    catch (const std::bad_alloc&)
    {
        return juce::Result::fail("Out of memory");
    }
}

juce::Result parseJson(const juce::String& text, juce::var& value)
{
    return parseJson(text, value, JsonKeys::product());
}
} // namespace ostrel
