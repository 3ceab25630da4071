#include "storage/Xml.h"

#include "storage/Locations.h"

#include <gtest/gtest.h>

namespace ostrel
{
TEST(Xml, AnyTextSurvivesSavingIntoANewFolder)
{
    const auto name = juce::String::fromUTF8("<é音😀> & \"quotes\" 'too'\r\n");
    juce::XmlElement root("Favourites");
    root.createNewChildElement("fav0")->setAttribute("Name", name);

    const auto file = getPresetsFolder().getChildFile("Spaces.xml");
    ASSERT_TRUE(saveXmlFile(file, root).wasOk());
    const auto loaded = loadXmlFile(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isEquivalentTo(&root, false));

    EXPECT_NE(parseXml("<?xml version='1.0'?><!-- <b> --><a x = 'y'>text &amp; <![CDATA[<c>]]><d/></a>\n"), nullptr);
}

TEST(Xml, RefusesWhatIsCutShortOrWouldExhaustTheMachine)
{
    const auto deep = [](const char* level) { return juce::String::repeatedString(level, 200000); };
    const juce::StringArray texts{"",
                                  "text",
                                  "<a><b/>",
                                  "<a x=\"1",
                                  deep("<a>") + deep("</a>"),
                                  deep("<a x='/>'>"),
                                  deep("<a><!-- </a> -->"),
                                  deep("<a x='&'/>;'>"),
                                  "<!DOCTYPE a [<!ENTITY e '&e;&e;'>]><a>&e;</a>"};

    for (const auto& text : texts)
        EXPECT_EQ(parseXml(text), nullptr) << text.substring(0, 40);
}
} // namespace ostrel
