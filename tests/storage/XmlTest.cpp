/*
 * Checks the XML reader and writer as a whole: a round trip through a file, the filtering of names
 * by a vocabulary, the refusal of broken or excessive documents and the reading of a host's binary
 * block. Most tests pass text through readLetters to parseXml and then look at the resulting tree,
 * where null means refused. The vocabulary decides what enters the tree, while the bounds also
 * count what is skipped.
 */
#include "storage/Xml.h"
#include "storage/Locations.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/support/RepeatedText.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{
// The name e is left out on purpose of the elements, and z of the attributes, so the tests below
// can use them as unknown names.
const XmlVocabulary letters({.elements = {"a", "b", "c", "d"}, .attributes = {"x", "y"}, .keepsText = true});

std::unique_ptr<juce::XmlElement> readLetters(const std::string& text, const XmlVocabulary& vocabulary = letters)
{
    return parseXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), vocabulary);
}
} // namespace

TEST(Xml, AnyTextSurvivesSavingIntoANewFolder)
{
    // XML turns a raw line break or tab in an attribute value into a space, so these characters
    // come back only if the writer stores them as character references.
    const auto name = juce::String::fromUTF8("<é音😀> & \"quotes\" 'too'\r\n\t");
    juce::XmlElement root("Favourites");
    root.createNewChildElement("fav0")->setAttribute("Name", name);

    const auto file = getPresetsFolder().getChildFile("Spaces.xml");
    ASSERT_TRUE(saveXmlFile(file, root).wasOk());
    const auto loaded = loadXmlFile(file, getFavouritesVocabulary());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isEquivalentTo(&root, false));

    // The bytes are UTF-8 in both rounds, against what the declaration says. Taken as ISO-8859-1,
    // the two bytes of é would become two characters and the comparison would fail.
    for (const auto* encoding : {"ISO-8859-1", "UTF-16"})
    {
        const auto read = readLetters("<?xml version='1.0' encoding='" + std::string(encoding)
                                      + "'?><!-- <b> --><a x = 'y'>téxt &amp; <![CDATA[<c>]]><d/>&#x1F600;</a>\n");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getAllSubText(), juce::String::fromUTF8("téxt & <c>😀")) << "The text is UTF-8 whatever it says";
    }
}

TEST(Xml, TheTreeHoldsOnlyTheVocabularysNamesInTheFilesOrder)
{
    // Skipping e drops its whole subtree, even the b and c inside it whose names are known. The
    // attribute z goes as well, b:c is not taken for c, and the white space inside d leaves no
    // text behind.
    const auto root = readLetters(R"(<a x="1" z="2"><b y="3"/><e x="4"><b/><c>hidden</c></e>kept<c/><d>
        </d><b:c/></a>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()),
              R"(<a x="1"><b y="3"/>kept<c/><d/></a>)");
    // This compares addresses, not letters: JUCE pools the names of identifiers, so equal names
    // share one pointer.
    EXPECT_EQ(root->getAttributeName(0).getCharPointer(), juce::Identifier("x").getCharPointer())
        << "Attribute names are the vocabulary's own identifiers";

    EXPECT_EQ(readLetters("<e><a/></e>"), nullptr) << "A root that is skipped leaves nothing";
    EXPECT_EQ(readLetters("<a x='1' x='2'/>"), nullptr) << "Duplicate attributes";
    // This vocabulary does not ask for text to be kept, and in JUCE a piece of text is a child
    // element, so the count must be 0.
    EXPECT_EQ(readLetters("<a>text</a>", XmlVocabulary({.elements = {"a"}, .attributes = {}}))->getNumChildElements(),
              0);

    // Kept elements retain their full name, prefix included. Under localName, x:y:B is judged by
    // the B after its last colon and B: by nothing, so it goes; under beforeColon, B:A is judged
    // by its B and a:b by its a.
    const std::vector<std::tuple<XmlVocabulary::Match, std::string, std::string>> matches{
        {XmlVocabulary::Match::exact, "<A><a/><B/><b:a/></A>", "<A><B/></A>"},
        {XmlVocabulary::Match::ignoringCase, "<a><A/><b/><B/><Ab/><b:a/></a>", "<a><A/><b/><B/></a>"},
        {XmlVocabulary::Match::localName, "<svg:A><a/><x:y:B/><B/><B:/></svg:A>", "<svg:A><x:y:B/><B/></svg:A>"},
        {XmlVocabulary::Match::beforeColon, "<A:1><A/><b:a/><a:b/><B:A/></A:1>", "<A:1><A/><B:A/></A:1>"},
    };
    for (const auto& [match, text, kept] : matches)
    {
        SCOPED_TRACE(text);
        const auto read = readLetters(text, XmlVocabulary({.elements = {"A", "B"}, .attributes = {}, .match = match}));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString(), kept);
    }

    // Only fav followed by digits passes, with its case as written. A missing number, a sign, a
    // trailing letter or nineteen digits each rule a name out.
    const auto favourites = readLetters("<Favourites><fav0 ID='1'/><fav12/><fav/><fav1x/><fav-1/><favourite/>"
                                        "<fav1234567890123456789/><Fav2/></Favourites>",
                                        getFavouritesVocabulary());
    ASSERT_NE(favourites, nullptr);
    EXPECT_EQ(favourites->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()),
              R"(<Favourites><fav0 ID="1"/><fav12/></Favourites>)");
}

TEST(Xml, RefusesWhatIsCutShortOrWouldExhaustTheMachine)
{
    // With 200,000 levels, a reader that called itself for each one could exhaust its stack before
    // it refused. Some levels hold an apparent end tag in a value or a comment, which must not be
    // taken for a real one.
    const auto deep = [](const char* level) { return juce::String::repeatedString(level, 200000); };
    const juce::StringArray texts{"",
                                  "text",
                                  "<a><b/>",
                                  "<a x=\"1",
                                  "<a></b>",
                                  "<a/><a/>",
                                  deep("<a>") + deep("</a>"),
                                  deep("<e>") + deep("</e>"),
                                  deep("<a x='/>'>"),
                                  deep("<a><!-- </a> -->"),
                                  deep("<a x='&'/>;'>"),
                                  "<a>&unknown;</a>",
                                  "<!DOCTYPE a [<!ENTITY e '&e;&e;'>]><a>&e;</a>"};

    for (const auto& text : texts)
        EXPECT_EQ(parseXml(text, letters), nullptr) << text.substring(0, 40);
}

TEST(Xml, ADocumentAtEachOfItsBoundsReadsAndOnePastItIsRefused)
{
    struct Bound
    {
        const char* what;
        // Must return a document with exactly count of the thing measured that stays within the
        // other bounds, or the read at the limit would fail for another reason.
        std::function<std::string(std::size_t count)> make;
        std::size_t limit;
    };

    const auto count = [](std::size_t n) { return static_cast<int>(n); };
    // The rows allow for their own wrapping: the root is one of the n elements, hence n - 1
    // children, and its two tags take 7 bytes, so 10 bytes hold 3 letters.
    const Bound bounds[] = {
        {"elements",
         [&](std::size_t n) { return "<a>" + test::repeatText(count(n - 1), [](int) { return "<e/>"; }) + "</a>"; },
         XmlBounds::elements},
        {"attributes",
         [&](std::size_t n)
         {
             // Each attribute takes 5 characters, so the substring cuts between two of them: 19
             // gives two elements with eight and one with 19 % 8 = 3, or 15 characters. The names
             // differ because duplicates are refused.
             const std::string eight = " a='' b='' c='' d='' e='' f='' g='' h=''";
             return "<a>" + test::repeatText(count(n / 8), [&](int) { return "<e" + eight + "/>"; }) + "<e"
                    + eight.substr(0, n % 8 * 5) + "/></a>";
         },
         XmlBounds::attributes},
        {"references",
         [&](std::size_t n) { return "<a x='" + test::repeatText(count(n), [](int) { return "&quot;"; }) + "'/>"; },
         XmlBounds::references},
        {"elements within one another",
         [&](std::size_t n)
         {
             return test::repeatText(count(n), [](int) { return "<a>"; })
                    + test::repeatText(count(n), [](int) { return "</a>"; });
         },
         static_cast<std::size_t>(XmlBounds::depth)},
        {"bytes", [](std::size_t n) { return "<a>" + std::string(n - 7, 'x') + "</a>"; }, XmlBounds::bytes},
    };

    for (const auto& [what, make, limit] : bounds)
    {
        SCOPED_TRACE(what);
        EXPECT_NE(readLetters(make(limit)), nullptr);
        EXPECT_EQ(readLetters(make(limit + 2)), nullptr);
    }
}

TEST(Xml, AHostsBlockIsReadInTheFrameworksLayoutAndWithinTheSameBounds)
{
    // JUCE's writeInt stores the low byte first, so the magic number and the length precede the
    // text in little-endian order.
    const auto block = [](juce::uint32 magic, juce::uint32 length, const std::string& text)
    {
        juce::MemoryOutputStream stream;
        stream.writeInt(static_cast<int>(magic));
        stream.writeInt(static_cast<int>(length));
        stream.write(text.data(), text.size());
        return std::string(static_cast<const char*>(stream.getData()), stream.getDataSize());
    };
    const auto read = [](const std::string& bytes) {
        return parseXmlFromBinary({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()},
                                  getStateVocabulary());
    };

    constexpr juce::uint32 magic = 0x21324356;
    const std::string state = "<PlugInState Edited=\"1\"/>";
    // The length counts the closing zero byte: 25 characters of text give 26.
    const auto length = static_cast<juce::uint32>(state.size() + 1);
    ASSERT_NE(read(block(magic, length, state + '\0')), nullptr);
    EXPECT_EQ(read(block(magic, length, state + '\0'))->getIntAttribute("Edited"), 1);
    EXPECT_NE(read(block(magic, 1000, state)), nullptr) << "A length past the end reads to the end";
    EXPECT_NE(read(block(magic, length, state + '\0' + "trailer")), nullptr);

    // A length of 10 cuts the text inside the root's name, and 0x80000000 is negative as a signed
    // integer. The three bytes alone are the start of a magic number. The last block's length
    // reaches past its end, so all of its text is read, and its root makes one element more than
    // the bound.
    for (const auto& bytes :
         {block(magic + 1, length, state), block(magic, 0, state), block(magic, 0x80000000, state),
          block(magic, 10, state), block(magic, 8, ""), std::string("\x56\x43\x32"),
          block(magic, 1 << 30,
                "<PlugInState>" + test::repeatText(int(XmlBounds::elements), [](int) { return "<PARAM/>"; })
                    + "</PlugInState>")})
        EXPECT_EQ(read(bytes), nullptr);
}
} // namespace ostrel
