#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"
#include "storage/Json.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <random>

namespace ostrel
{
namespace
{
/** The characters that names are drawn from, a few of every class: what XML or JSON cannot hold, what the framework's
    writer escapes, and the edges of each length in UTF-8. U+0000 ends a framework string, so no name holds it. */
const std::vector<std::vector<juce::juce_wchar>> characterClasses{
    {0x01, 0x08, 0x0b, 0x0c, 0x0e, 0x1f},                          // controls XML cannot hold
    {0x09, 0x0a, 0x0d},                                            // controls it can
    {'&', '<', '>', '"', '\'', ' ', '\\', '/', ';', '#'},          // escaped by one writer or another
    {'a', 'Z', '7', 0x7f, 0x80, 0x9f, 0xe9},                       // one byte, the controls past ASCII
    {0x7ff, 0x800, 0x97f3, 0xd7ff, 0xe000, 0xfdcf, 0xfffd},        // edges of two and three bytes
    {0xfdd0, 0xfdef, 0xfffe, 0xffff, 0x1fffe, 0x10fffe, 0x10ffff}, // non-characters
    {0x10000, 0x1f600, 0x10fffd},                                  // four bytes
    {0xd800, 0xdbff, 0xdc00, 0xdfff},                              // surrogates
};

/** What XML 1.0 holds, by its production for a character. */
bool isHeldByXml(juce::juce_wchar c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

bool isSurrogateCode(juce::juce_wchar c)
{
    return c >= 0xd800 && c <= 0xdfff;
}

using Characters = std::vector<juce::juce_wchar>;

/** "U+0041 U+0001", for a failure's message. */
juce::String describeCodePoints(const juce::String& text)
{
    juce::StringArray codes;
    for (auto position = text.getCharPointer(); !position.isEmpty(); ++position)
        codes.add("U+" + juce::String::toHexString(static_cast<int>(*position)).paddedLeft('0', 4).toUpperCase());
    return codes.joinIntoString(" ");
}

juce::String toFrameworkString(const Characters& characters)
{
    auto terminated = characters;
    terminated.push_back(0);
    return juce::String(juce::CharPointer_UTF32(terminated.data()));
}

Characters toCharacters(const juce::String& text)
{
    Characters characters;
    for (auto position = text.getCharPointer(); !position.isEmpty(); ++position)
        characters.push_back(*position);
    return characters;
}

Characters withReplaced(Characters characters, const std::function<bool(juce::juce_wchar)>& isHeld)
{
    for (auto& character : characters)
        if (!isHeld(character))
            character = 0xfffd;
    return characters;
}

/** A name as it comes in a JSON text, each character escaped or in its bytes, as the sender chose. */
struct JsonName
{
    std::string literal;
    Characters read; ///< What strict reading gives: pairs of escapes joined, any other surrogate as U+FFFD.
};

/** Spells a character in UTF-8's pattern, surrogates too, as a careless writer would. */
std::string spellInUtf8(juce::juce_wchar c)
{
    std::string bytes;
    if (c < 0x80)
        bytes += static_cast<char>(c);
    else if (c < 0x800)
        bytes += {static_cast<char>(0xc0 | c >> 6), static_cast<char>(0x80 | (c & 0x3f))};
    else if (c < 0x10000)
        bytes += {static_cast<char>(0xe0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3f)),
                  static_cast<char>(0x80 | (c & 0x3f))};
    else
        bytes += {static_cast<char>(0xf0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3f)),
                  static_cast<char>(0x80 | (c >> 6 & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
    return bytes;
}

std::string escapeUnit(unsigned unit)
{
    char text[16];
    std::snprintf(text, sizeof(text), "\\u%04x", unit);
    return text;
}

JsonName toJsonName(const Characters& characters, std::mt19937& random)
{
    JsonName name{"\"", {}};
    bool lastWasEscapedHigh = false;

    for (const auto c : characters)
    {
        const bool escaped = c < 0x20 || c == '"' || c == '\\' || random() % 2 == 0;
        if (!escaped)
            name.literal += spellInUtf8(c);
        else if (c == '"' || c == '\\')
            name.literal += std::string("\\") + static_cast<char>(c);
        else if (c >= 0x10000)
            name.literal += escapeUnit(0xd800 + ((c - 0x10000) >> 10)) + escapeUnit(0xdc00 + ((c - 0x10000) & 0x3ff));
        else
            name.literal += escapeUnit(c);

        // An escaped high surrogate and the escaped low one after it are a pair.
        const bool isEscapedHigh = escaped && c >= 0xd800 && c <= 0xdbff;
        const bool isEscapedLow = escaped && c >= 0xdc00 && c <= 0xdfff;
        if (lastWasEscapedHigh && isEscapedLow)
            name.read.back() = 0x10000 + ((name.read.back() - 0xd800) << 10) + (c - 0xdc00);
        else
            name.read.push_back(c);
        lastWasEscapedHigh = isEscapedHigh && !(lastWasEscapedHigh && isEscapedLow);
    }

    // Whatever is left of a surrogate is lone.
    for (auto& c : name.read)
        if (isSurrogateCode(c))
            c = 0xfffd;
    name.literal += '"';
    return name;
}

/** One writer of the product and its reader: the name goes in, what the file gave back comes out, nothing if refused.
 */
struct Writer
{
    const char* what;
    std::function<std::optional<juce::String>(const juce::String&)> roundTrip;
    std::function<bool(juce::juce_wchar)> holds;
};

std::optional<juce::String> throughFavourites(const juce::String& name)
{
    juce::XmlElement root(FavouritesKeys::root);
    auto* child = root.createNewChildElement(FavouritesKeys::childPrefix.toString() + "0");
    child->setAttribute(FavouritesKeys::id, 7);
    child->setAttribute(FavouritesKeys::name, name);

    const auto file = getPresetsFolder().getChildFile("Favourites.xml");
    if (saveXmlFile(file, root).failed())
        return std::nullopt;
    const auto read = loadXmlFile(file, getFavouritesVocabulary());
    if (read == nullptr || read->getFirstChildElement() == nullptr)
        return std::nullopt;
    return read->getFirstChildElement()->getStringAttribute(FavouritesKeys::name);
}

std::optional<juce::String> throughHostsBlock(const juce::String& name)
{
    juce::XmlElement state(StateXmlKeys::plugInState);
    state.createNewChildElement(StateXmlKeys::lastPresetInfo)->setAttribute(StateXmlKeys::name, name);

    juce::MemoryBlock block;
    copyXmlToBlock(state, block);
    const auto read =
        parseXmlFromBinary({static_cast<const std::byte*>(block.getData()), block.getSize()}, getStateVocabulary());
    if (read == nullptr || read->getFirstChildElement() == nullptr)
        return std::nullopt;
    return read->getFirstChildElement()->getStringAttribute(StateXmlKeys::name);
}

std::optional<juce::String> throughJson(const juce::String& name, JsonLayout layout)
{
    juce::var value(new juce::DynamicObject);
    value.getDynamicObject()->setProperty(ContentDescriptorKeys::name, name);

    juce::var read;
    if (parseJson(toJsonText(value, layout), read).failed())
        return std::nullopt;
    return read.getProperty(ContentDescriptorKeys::name, {}).toString();
}

std::optional<juce::String> throughEncipheredJson(const juce::String& name)
{
    juce::var value(new juce::DynamicObject);
    value.getDynamicObject()->setProperty(ContentDescriptorKeys::name, name);

    const auto file = getPresetsFolder().getChildFile("Stored.dat");
    juce::var read;
    if (OXJSONFileHandler::saveEncipheredJSON(file, value).failed()
        || OXJSONFileHandler::loadEncipheredJSON(file, read).failed())
        return std::nullopt;
    return read.getProperty(ContentDescriptorKeys::name, {}).toString();
}

TEST(OwnTextRoundTrip, EveryWriterGivesBackEachNameOrU_FFFDWhereItsFormatCannotHoldACharacter)
{
    ASSERT_TRUE(getPresetsFolder().createDirectory());
    const auto heldByJson = [](juce::juce_wchar c) { return !isSurrogateCode(c) && c <= 0x10ffff; };
    const std::vector<Writer> writers{
        {"favourites", throughFavourites, isHeldByXml},
        {"a host's block", throughHostsBlock, isHeldByXml},
        {"JSON on many lines", [](const auto& name) { return throughJson(name, JsonLayout::MultiLine); }, heldByJson},
        {"compact JSON", [](const auto& name) { return throughJson(name, JsonLayout::Compact); }, heldByJson},
        {"enciphered JSON", throughEncipheredJson, heldByJson},
    };

    constexpr int casesForEach = 400;
    std::mt19937 random(36);
    int cases = 0, faults = 0;
    std::map<std::string, int> faultsOf;

    for (int i = 0; i < casesForEach; ++i)
    {
        // One to six characters, each of a class drawn first, so that the rare classes come as often as the others.
        Characters name;
        for (auto length = 1 + random() % 6; length > 0; --length)
        {
            const auto& drawn = characterClasses[random() % characterClasses.size()];
            name.push_back(drawn[random() % drawn.size()]);
        }

        // A name as the framework holds it, lone surrogates included, and as a listing in JSON brings it.
        const auto json = toJsonName(name, random);
        juce::var listed;
        const auto listedText = "{\"Name\": " + json.literal + "}";
        const bool listingReads =
            parseJson(juce::String::fromUTF8(listedText.data(), static_cast<int>(listedText.size())), listed).wasOk();
        ++cases;
        const bool listingFails = !listingReads || toCharacters(listed["Name"].toString()) != json.read;
        faultsOf["listing"] += listingFails ? 1 : 0;
        if (listingFails && ++faults <= 20)
        {
            ADD_FAILURE() << "A listing of " << json.literal
                          << (listingReads ? " reads as " + describeCodePoints(listed["Name"].toString())
                                           : " is refused");
        }

        for (const auto& [what, roundTrip, holds] : writers)
            for (const auto& [given, expected] : {std::pair{toFrameworkString(name), withReplaced(name, holds)},
                                                  std::pair{listed["Name"].toString(), withReplaced(json.read, holds)}})
            {
                ++cases;
                const auto read = roundTrip(given);
                // The first few are told; all are counted.
                const bool fails = !read || toCharacters(*read) != expected;
                faultsOf[what] += fails ? 1 : 0;
                if (fails && ++faults <= 20)
                    ADD_FAILURE() << what << ": " << describeCodePoints(given)
                                  << (read ? " reads as " + describeCodePoints(*read) : juce::String(" is refused"));
            }
    }

    EXPECT_EQ(faults, 0) << "in " << cases << " cases";
    std::cout << cases << " cases, " << faults << " faults:";
    for (const auto& [what, count] : faultsOf)
        std::cout << " " << what << " " << count << ";";
    std::cout << "\n";
}
} // namespace
} // namespace ostrel
