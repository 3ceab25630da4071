/*
 * Runs OXJSONFileHandler over real files in the sandbox, plain and enciphered, and checks the
 * message, the value and at times the file afterwards. An enciphered file is JSON turned into
 * Base64 and then encrypted, so it can fail at either layer, and the value left behind differs
 * between them. The later tests cover the accepted text encodings and the exact bytes written.
 */
#include "storage/OXJSONFileHandler.h"

#include "storage/Json.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace ostrel
{
namespace
{
using namespace std::string_literals;

// Each call picks an unused name, so several files can stand in one table. The stream is a
// temporary that closes at the end of its statement, which puts the bytes on disk before the file
// is returned.
juce::File makeFile(const std::string& bytes)
{
    auto file = test::getSandboxFolder().getNonexistentChildFile("file", ".json");
    juce::FileOutputStream(file).write(bytes.data(), bytes.size());
    return file;
}

// Applies only the outer layer: the caller passes the Base64 text, which lets a test damage it
// before encryption.
std::string encipher(const std::string& base64, const char* key = "key")
{
    return std::string(asBytes(ContentCodec::encrypt({base64.data(), base64.size()}, key)));
}

const std::string deepNesting(200000, '[');
} // namespace

TEST(OXJSONFileHandler, ABadPlainFileGivesItsMessageAndChangesNothing)
{
    // The three encoding cases are a bare 0xe9, the overlong form c0 80, and UTF-16 with an
    // unpaired d800. The last case puts an apostrophe and an escaped quote in a string ahead of
    // the nesting, so the depth must still be counted correctly after it.
    const std::vector<std::pair<juce::File, std::string>> cases{
        {juce::File(), "File not found"},
        {test::getSandboxFolder(), "File not found"},
        {makeFile("12"), "Expected '{' or '['"},
        {makeFile(R"({"Name": "cut)"), "Unexpected EOF in string constant"},
        {makeFile("[\"\xe9t\xe9\"]"), "Couldn't parse the file."},
        {makeFile("[\"\xc0\x80\"]"), "Couldn't parse the file."},
        {makeFile("\xff\xfe[\0\x00\xd8"s), "Couldn't parse the file."},
        {makeFile(deepNesting), "Nested too deeply"},
        {makeFile("[\"'\\\"\"," + deepNesting), "Nested too deeply"},
    };
    for (const auto& [file, message] : cases)
    {
        const auto size = file.getSize();
        juce::var value = "before";
        EXPECT_THAT(OXJSONFileHandler::loadJSONIfExists(file, value).getErrorMessage().toStdString(),
                    testing::EndsWith(message));
        EXPECT_EQ(value, juce::var("before"));
        // A failed load must leave the file alone too.
        EXPECT_EQ(file.getSize(), size);
    }
}

TEST(OXJSONFileHandler, ABadEncipheredFileGivesItsMessage)
{
    // The third entry is the value expected afterwards: a decoding failure keeps "before", while a
    // failure past decoding leaves void. Cutting to 12 bytes breaks the cipher's 8-byte blocks. A
    // line break inside the Base64 is refused, but text after its closing "=" is ignored.
    const std::vector<std::tuple<std::string, const char*, juce::var>> cases{
        {"", "Could not decode.", "before"},
        {encipher("WzEsMl0=").substr(0, 12), "Could not decode.", "before"},
        {encipher("WzEsMl0=", "another key"), "Could not decode.", "before"},
        {encipher(""), "Couldn't parse the file.", {}},
        {encipher("WzEs\nMl0="), "Couldn't parse the file.", {}},
        {encipher(juce::Base64::toBase64(deepNesting).toStdString()), "Couldn't parse the file.", {}},
        {encipher("WzEsMl0=\nrest"), "", juce::Array<juce::var>{1, 2}},
    };
    for (const auto& [bytes, message, after] : cases)
    {
        juce::var value = "before";
        EXPECT_EQ(OXJSONFileHandler::loadEncipheredJSON(makeFile(bytes), value, "key").getErrorMessage(), message);
        // Comparing types as well keeps void apart from a string that would merely compare as
        // equal.
        EXPECT_TRUE(value.equalsWithSameType(after)) << message;
    }
}

TEST(OXJSONFileHandler, ReadsEverySpellingOfAText)
{
    // The spellings are UTF-8, UTF-8 with a byte order mark, JSON escapes, and little-endian
    // UTF-16 with its mark. The s suffix matters for the last, whose zero bytes would end a plain
    // C string early.
    for (const auto& bytes : {"[\"é😀\"]"s, "\xef\xbb\xbf[\"é😀\"]"s, R"(["\u00e9\ud83d\ude00"])"s,
                              "\xff\xfe[\0\"\0\xe9\0\x3d\xd8\x00\xde\"\0]\0"s})
    {
        juce::var value;
        ASSERT_TRUE(OXJSONFileHandler::loadJSONIfExists(makeFile(bytes), value).wasOk()) << bytes;
        EXPECT_EQ(value[0].toString().toStdString(), "é😀");
    }

    // Starting from "before" shows that a blank file overwrites the value with void, where a
    // failure would have kept it.
    juce::var value = "before";
    EXPECT_TRUE(OXJSONFileHandler::loadJSONIfExists(makeFile(" \r\n"), value).wasOk());
    EXPECT_TRUE(value.isVoid());
}

TEST(OXJSONFileHandler, WritesStandardJsonOverALongerFile)
{
    const juce::var value(new juce::DynamicObject);
    value.getDynamicObject()->setProperty("z\t", juce::String::fromUTF8("é音😀\a\x01\"\\"));
    // NaN has no form in JSON and is written as null; 1 << 40 needs 64 bits and must come out as
    // 1099511627776, without an exponent.
    value.getDynamicObject()->setProperty(
        "a", juce::Array<juce::var>{true, juce::int64{1} << 40, 0.5, std::nan(""), juce::Array<juce::var>{}});

    // The old content is longer than the new, so any of it left at the end would break the
    // comparison below.
    const auto file = makeFile(std::string(1000, 'x'));
    ASSERT_TRUE(OXJSONFileHandler::writeVarToFile(file, value).wasOk());
    // Properties keep the order in which they were set, "z\t" before "a". Control characters are
    // escaped while other Unicode stays as UTF-8, lines end in CRLF, and an empty array stays on
    // one line.
    EXPECT_EQ(file.loadFileAsString().toStdString(),
              "{\r\n"
              R"(  "z\t": "é音😀\u0007\u0001\"\\",)"
              "\r\n"
              "  \"a\": [\r\n    true,\r\n    1099511627776,\r\n    0.5,\r\n    null,\r\n    []\r\n  ]\r\n}");
    EXPECT_EQ(toJsonText(value["a"], JsonLayout::Compact), "[true,1099511627776,0.5,null,[]]");
}
} // namespace ostrel
