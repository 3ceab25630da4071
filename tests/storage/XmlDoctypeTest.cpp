/*
 * Feeds documents with a DOCTYPE to parseXml and checks which are read, what their entities turn
 * into and which are refused with a null result. Accepted documents are compared with the same
 * drawing written without a DOCTYPE, or by their attributes and text. Refused ones mostly come
 * from withEntities, which wraps declarations and a body in a document that otherwise reads, so
 * that the row's own addition is what gets it refused. The bounds come from XmlBounds, so the
 * sizes of the generated documents follow them.
 */
#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{
constexpr auto svgDtd = R"(PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd")";

/** The few names of a drawing that these documents use. */
const XmlVocabulary drawing({.elements = {"svg", "g"},
                             .attributes = {"xmlns", "width", "height", "style", "title", "v"},
                             .keepsText = true});

std::unique_ptr<juce::XmlElement> parse(const std::string& text)
{
    // The byte count is passed explicitly, so the text is not cut at a zero byte on its way to the
    // reader.
    return parseXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), drawing);
}

/** As a drawing program declares its namespaces, and uses them. */
std::string withEntities(const std::string& declarations, const std::string& body = "<g/>")
{
    // The root always refers to ns_svg, so the declarations passed in must declare it; without
    // that the document is refused for an undeclared entity, whatever else it holds.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE svg " + std::string(svgDtd) + " [\n" + declarations
           + "\n]>\n<svg xmlns=\"&ns_svg;\" width=\"10\" height=\"10\">" + body + "</svg>\n";
}

// One value stands in double quotes and one in single quotes, as XML allows both. These two
// declarations count towards the bound on entities, which the tests on their number allow for.
const std::string namespaces = R"(<!ENTITY ns_svg "http://www.w3.org/2000/svg">
    <!ENTITY ns_xlink 'http://www.w3.org/1999/xlink'>)";

TEST(XmlDoctype, ADoctypeThatNamesADtdOrDeclaresPlainEntitiesReadsAsTheDocumentWithoutIt)
{
    const std::string plain = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g/></svg>)";
    // The last document declares ns_svg twice. XML lets the first declaration win; were the second
    // taken, the root's xmlns would differ and the comparison below would fail.
    const std::vector<std::string> documents{
        // As graphviz writes it.
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<!DOCTYPE svg " + std::string(svgDtd)
            + ">\n<!-- Generated -->\n" + plain,
        "<!-- first --><?xml-stylesheet href=\"a.css\"?>\n<!DOCTYPE svg>" + plain,
        R"(<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN'>)" + plain,
        R"(<!DOCTYPE svg SYSTEM "svg11.dtd" [ ]>)" + plain,
        withEntities(namespaces),
        withEntities(namespaces + "<!-- styles --><?program note?><!ENTITY ns_svg 'a second one is ignored'>"),
    };

    const auto expected = parse(plain);
    for (const auto& text : documents)
    {
        SCOPED_TRACE(text);
        const auto root = parse(text);
        ASSERT_NE(root, nullptr);
        // The false means that the order of attributes counts too, so the DOCTYPE may not disturb
        // it.
        EXPECT_TRUE(root->isEquivalentTo(expected.get(), false));
    }
}

TEST(XmlDoctype, AnEntityIsWrittenOutAsTextWhereverTheDocumentRefersToIt)
{
    // The value of style holds a # and semicolons but no ampersand, so it is plain text and not a
    // reference. The value of quoted holds double quotes, which must arrive as characters and not
    // end the attribute that refers to it.
    const auto root = parse(withEntities(R"(<!ENTITY ns_svg "a">
        <!ENTITY quoted 'say "hi"'> <!ENTITY style "fill:#123;stroke:none"> <!ENTITY multi "two
        lines">)",
                                         R"(<g style="&style;" title='&quoted;'>&multi; &amp; &quoted;</g>)"
                                         R"(<!-- &style; --><![CDATA[&style;]]>)"));
    ASSERT_NE(root, nullptr);

    const auto* group = root->getChildByName("g");
    EXPECT_EQ(root->getStringAttribute("xmlns"), "a");
    EXPECT_EQ(group->getStringAttribute("style"), "fill:#123;stroke:none");
    EXPECT_EQ(group->getStringAttribute("title"), "say \"hi\"");
    // The line break and the eight spaces inside the declaration of multi are kept in element
    // text.
    EXPECT_EQ(group->getAllSubText(), "two\n        lines & say \"hi\"");
    // The CDATA section follows the group and belongs to the root, so the root's text is the
    // group's text plus the literal &style; while the comment adds nothing.
    EXPECT_EQ(root->getAllSubText(), group->getAllSubText() + "&style;")
        << "Comments and character data stay as they are";
}

TEST(XmlDoctype, WhatCouldNestReadOutsideOrGrowWithoutBoundIsRefused)
{
    // A DTD that would declare the entity, beside the document: it is never read.
    const auto outside = test::getSandboxFolder().getChildFile("outside.dtd");
    ASSERT_TRUE(outside.replaceWithText("<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">"));
    // The file exists and holds a usable declaration, so a reader that did open it would accept
    // the document known only to an external DTD, and that row would fail.
    const auto outsideName = outside.getFullPathName().toStdString();

    // As long as an entity may be: the documents further down that use it within the bound read,
    // while the row with one more letter is refused.
    const std::string laugh(XmlBounds::entityBytes, 'a');
    // The division rounds down, so one more reference is the fewest that pass the bound. Were the
    // bounds 1000 and 300 bytes, it would give 3 + 1 = 4 references, or 1200 bytes.
    const auto pastTheBound = int(XmlBounds::expansionBytes / laugh.size()) + 1;
    const auto references = [](int count, const std::string& name)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "&" + name + ";";
        return text;
    };

    const std::vector<std::pair<std::string, std::string>> documents{
        {"an entity that refers to another", withEntities(namespaces + R"(<!ENTITY a "&ns_svg;">)")},
        {"an entity that refers to a character", withEntities(namespaces + R"(<!ENTITY a "&#60;g/&#62;">)")},
        {"an entity that holds markup", withEntities(namespaces + R"(<!ENTITY a "<g/>">)")},
        {"an entity that holds a percent sign", withEntities(namespaces + R"(<!ENTITY a "100%">)")},
        {"a parameter entity", withEntities(namespaces + R"(<!ENTITY % p "<!ENTITY a 'b'>">)")},
        {"a reference to a parameter entity", withEntities(namespaces + "%p;")},
        {"an external entity", withEntities(namespaces + "<!ENTITY a SYSTEM \"" + outsideName + "\">", "&a;")},
        {"a public external entity", withEntities(namespaces + R"(<!ENTITY a PUBLIC "-//A//B" "a.xml">)")},
        {"an unparsed entity", withEntities(namespaces + R"(<!ENTITY a SYSTEM "a.png" NDATA png>)")},
        {"an entity known only to an external DTD",
         "<!DOCTYPE svg SYSTEM \"" + outsideName + "\"><svg xmlns=\"&ns_svg;\"/>"},
        {"an undeclared entity", withEntities(namespaces, "&ns_other;")},
        {"a predefined entity declared again", withEntities(namespaces + R"(<!ENTITY amp "x">)")},
        {"a declaration of elements", withEntities(namespaces + "<!ELEMENT svg ANY>")},
        {"a declaration of attributes", withEntities(namespaces + "<!ATTLIST svg x CDATA 'a'>")},
        {"laughs within laughs",
         withEntities(namespaces + R"(<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)",
                      "&lol2;")},
        {"laughs side by side past the bound", withEntities(namespaces + "<!ENTITY lol \"" + laugh + "\">",
                                                            "<g>" + references(pastTheBound, "lol") + "</g>")},
        {"a value that its entities carry past the bound",
         withEntities(namespaces + "<!ENTITY lol \"" + laugh + "\">",
                      "<g v=\"" + references(pastTheBound, "lol") + "\"/>")},
        {"laughs in a value of a skipped element",
         withEntities(namespaces + "<!ENTITY lol \"" + laugh + "\">",
                      "<skipped v=\"" + references(pastTheBound, "lol") + "\"/>")},
        {"a very long entity", withEntities(namespaces + "<!ENTITY long \"" + laugh + "a\">")},
        {"too many entities", withEntities(namespaces +
                                           [&]
                                           {
                                               std::string declarations;
                                               // Counting from 0 up to and including the bound
                                               // gives one entity too many, and the two in
                                               // namespaces come on top of that.
                                               for (int i = 0; i <= XmlBounds::entities; ++i)
                                                   declarations += "<!ENTITY e" + std::to_string(i) + " \"\">";
                                               return declarations;
                                           }())},
        {"a DOCTYPE of another root", "<!DOCTYPE html " + std::string(svgDtd) + "><svg/>"},
        {"a DOCTYPE without a root", "<!DOCTYPE svg>"},
        {"a DOCTYPE after the root", "<svg/><!DOCTYPE svg>"},
        {"a second DOCTYPE", "<!DOCTYPE svg><!DOCTYPE svg><svg/>"},
        {"a DOCTYPE inside the root", "<svg><!DOCTYPE svg></svg>"},
        {"a DOCTYPE cut short", "<!DOCTYPE svg [ <!ENTITY a \"b\"> <svg/>"},
        {"an identifier cut short", "<!DOCTYPE svg SYSTEM \"a.dtd><svg/>"},
    };

    // A null tree is the only sign of refusal checked here, so the row's description is printed to
    // tell which document was read after all.
    for (const auto& [what, text] : documents)
        EXPECT_EQ(parse(text), nullptr) << what;

    // Half as many laughs read, each written out once.
    const auto within = parse(withEntities(namespaces + "<!ENTITY lol \"" + laugh + "\">",
                                           "<g>" + references(pastTheBound / 2, "lol") + "</g>"));
    ASSERT_NE(within, nullptr);
    // Each letter is one byte and one character, so the length in characters shows that no
    // expansion was lost or doubled. With 4 references past the bound, 2 are written here and
    // twice the entity's length is expected.
    EXPECT_EQ(within->getChildByName("g")->getAllSubText().length(),
              static_cast<int>(laugh.size()) * (pastTheBound / 2));

    const auto many = parse(withEntities(namespaces +
                                         [&]
                                         {
                                             std::string declarations;
                                             // Starting at 2 leaves room for the two entities in
                                             // namespaces, so the total is exactly the bound.
                                             for (int i = 2; i < XmlBounds::entities; ++i)
                                                 declarations += "<!ENTITY e" + std::to_string(i) + " \"\">";
                                             return declarations;
                                         }()));
    EXPECT_NE(many, nullptr) << "As many entities as the bound lets through";
}
} // namespace
} // namespace ostrel
