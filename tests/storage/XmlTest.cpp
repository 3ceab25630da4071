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
TEST(Xml, AHostsBlockIsReadInTheFrameworksLayoutAndWithinTheSameBounds)
{
    const auto block = [](juce::uint32 magic, juce::uint32 length, const std::string& text)
    {
        juce::MemoryOutputStream stream;
        stream.writeInt(static_cast<int>(magic));
        stream.writeInt(static_cast<int>(length));
        stream.write(text.data(), text.size());
        return std::string(static_cast<const char*>(stream.getData()), stream.getDataSize());
    };
    const auto read = [](const std::string& bytes) {
        return parseXmlFromBinary({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()});
    };

    constexpr juce::uint32 magic = 0x21324356;
    const std::string state = "<PlugInState a=\"1\"/>";
    ASSERT_NE(read(block(magic, 20, state + '\0')), nullptr);
    EXPECT_EQ(read(block(magic, 20, state + '\0'))->getIntAttribute("a"), 1);
    EXPECT_NE(read(block(magic, 1000, state)), nullptr) << "A length past the end reads to the end";
    EXPECT_NE(read(block(magic, 20, state + '\0' + "trailer")), nullptr);

    for (const auto& bytes : {block(magic + 1, 20, state), block(magic, 0, state), block(magic, 0x80000000, state),
                              block(magic, 10, state), block(magic, 8, ""), std::string("\x56\x43\x32"),
                              block(
                                  magic, 1 << 20,
                                  "<a" + std::string(2000, ' ') +
                                      []
                                      {
                                          std::string attributes;
                                          for (int i = 0; i < 2000; ++i)
                                              attributes += " a" + std::to_string(i) + "=''";
                                          return attributes;
                                      }()
                                      + "/>")})
        EXPECT_EQ(read(bytes), nullptr);
}
} // namespace ostrel
