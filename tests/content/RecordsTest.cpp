/*
 * Checks how records are read from JSON and written back, without a server or files. Most tests
 * parse a short text, build a record with fromVar and compare either its members or the text it
 * produces. The exact stored text is pinned for several records, and other tests cover values of
 * unexpected types, duplicate ids and the names derived from records. A change to a key, its order
 * or a conversion shows up here first as a changed string or number.
 */
#include "content/records/ContentDescription.h"
#include "content/records/RoominessBundleDescription.h"
#include "content/records/TokensDescription.h"
#include "storage/FileName.h"
#include "storage/Json.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{
juce::var parse(const juce::String& text)
{
    // A failed parse is reported with its text, but the test goes on with whatever value holds.
    juce::var value;
    EXPECT_TRUE(parseJson(text, value).wasOk()) << text;
    return value;
}

template <typename Record>
std::string rewrite(const juce::String& text)
{
    return toJsonText(Record::fromVar(parse(text)).toVar(), JsonLayout::Compact).toStdString();
}

/** Every value differs, so a key that is paired with the wrong member, missing or out of order shows. */
template <typename Record>
Record readStoredForm(const std::string& text)
{
    // Compares the text itself and not parsed values, so key order and the way numbers are written
    // count too.
    EXPECT_EQ(rewrite<Record>(text), text);
    return Record::fromVar(parse(text));
}

TEST(Records, KeepTheirStoredForms)
{
    // The id 5000000000 does not fit in 32 bits, so the round trip also shows that ids keep their
    // full width.
    const auto space = readStoredForm<SpaceContentDescription>(
        R"({"CapturedBy":"a","Category":4,"DefaultPlaybackSystem":7,"DescriptionType":1,"ID":5000000000,"Name":"b",)"
        R"("PreviewDialogImage":"c","PreviewDialogText":"d","ReverbLength":1.5,"Sort":3,"TileImage":"e","Tooltip":"f",)"
        R"("Version":2,"autoDownload":true})");
    // If two keys were swapped both in reading and in writing, the round trip would still match.
    // Joining the members in a fixed order catches that, since each holds its own letter.
    EXPECT_EQ(space.CapturedBy + space.Name + space.PreviewDialogImage + space.PreviewDialogText + space.TileImage
                  + space.Tooltip,
              "abcdef");
    // DefaultPlaybackSystem is the stored key of selectedPlaybackSystem, hence the 7.
    EXPECT_EQ(std::tuple(space.Category, space.selectedPlaybackSystem, space.Sort, space.Version),
              std::tuple(4, 7, 3, 2));

    readStoredForm<HeadphonesContentDescription>(
        R"({"BigImage":"g","BinFileBaseName":"h","CapturedBy":"a","Category":2,"DescriptionType":0,"ID":5,"Name":"b",)"
        R"("PreviewDialogImage":"c","PreviewDialogText":"d","Sort":3,"TileImage":"e","Tooltip":"f","Version":4,)"
        R"("autoDownload":false})");
    readStoredForm<HeadphoneCompensationBundleDescription>(
        R"({"ID":1,"Name":"a","Version":2,"compensations":[{"BinFileBaseName":"b","Brand":"c","ID":3,"Name":"d",)"
        R"("Version":4}],"zipFileLink":"e"})");
    readStoredForm<BinauralProfileDescription>(
        R"({"BinFileBaseName":"a","ID":1,"Name":"b","Version":2,"binauralId":3,"isDefaultProfile":false,)"
        R"("isUserProfile":true,"zipFileLink":"c"})");

    const auto news = readStoredForm<NewsDescription>(
        R"({"ID":1,"ImgName":"a","Link":"b","LinkText":"c","Subtitle":"d","Text":"e","Title":"f","WasRead":false})");
    EXPECT_EQ(news.ImgName + news.Link + news.LinkText + news.Subtitle + news.Text + news.Title, "abcdef");

    const auto tokens = readStoredForm<TokensDescription>(
        R"({"account_link":"a","hrttfTrainingLink":"b","loginSuccessful":true,"logout_token":"c",)"
        R"("online_guide_link":"d","online_support_form":"e","privacy_link":"f","timeStamp":"g","token":"h",)"
        R"("user_id":42,"username":"i"})");
    EXPECT_EQ(tokens.account_link + tokens.hrttfTrainingLink + tokens.logout_token + tokens.online_guide_link
                  + tokens.online_support_form + tokens.privacy_link + tokens.timeStamp + tokens.token
                  + tokens.username,
              "abcdefghi");

    // The slashes, plus, ampersand and hash in the link must come back without added escapes.
    readStoredForm<AdsDescription>(
        R"({"ID":1,"Version":2,"ads":[{"ID":3,"sky_left":{"img":"a","url":"https://ostrel.example/?q=a+b&c#d"},)"
        R"("sky_right":{"img":"b","url":""},"splash":{"img":"c","url":"d"}}],"last_ad":4})");
}

TEST(Records, ConvertValuesOfOtherTypes)
{
    const auto space = SpaceContentDescription::fromVar(
        parse(R"({"ID": "0012", "Version": 7.9, "autoDownload": " True", "Name": 5, "Sort": [1], "Tooltip": null,
                  "ReverbLength": "0.25s", "Category": true})"));

    // "0012" is read as decimal 12, 7.9 is cut to 7 and not rounded, a list counts as 0 and true
    // as 1.
    EXPECT_EQ(std::tuple(space.ID, space.Version, space.Sort, space.Category), std::tuple(12, 7, 0, 1));
    EXPECT_EQ(space.Name + space.Tooltip, "5");
    // Reading stops at the first character that is no part of the number, so "0.25s" gives 0.25,
    // just as "12abc" gives 12 below.
    EXPECT_EQ(space.ReverbLength, 0.25f);
    EXPECT_TRUE(space.autoDownload);

    EXPECT_EQ(HeadphonesContentDescription::fromVar(parse(R"({"ID": "12abc"})")).ID, 12);
    // A value that is not an object yields a record with its defaults, and an object where a list
    // is expected yields no entries.
    EXPECT_FALSE(NewsDescription::fromVar(parse("[1]")).WasRead);
    EXPECT_TRUE(AdsDescription::fromVar(parse(R"({"ads": {"ID": 1}})")).ads.empty());

    // A list of five or seven values is not padded or cut to fit; the parameters all remain zero.
    for (const auto* text :
         {R"({"LoudnessModel_params": [1, 2, 3, 4, 5]})", R"({"LoudnessModel_params": [1, 2, 3, 4, 5, 6, 7]})"})
        EXPECT_THAT(PlaybackSystemDescription::fromVar(parse(text)).LoudnessModel_params, testing::Each(0.0f));
}

TEST(Records, ListsAreSortedAndTheFirstOfAnIdWins)
{
    // Id 9 comes first in the input but last in the output. Its first entry keeps 0.5 against the
    // later 2, and the missing value of id 2 is written as 0.0.
    EXPECT_EQ(rewrite<RoominessBundleDescription>(
                  R"({"roominessBundle": [{"ID": 9, "rm": 0.5}, {"ID": 2}, {"ID": 9, "rm": 2}]})"),
              R"({"roominessBundle":[{"ID":2,"rm":0.0},{"ID":9,"rm":0.5}]})");

    const auto eqs =
        RoomEQBundleDescription::fromVar(parse(R"({"roomEQs": [{"ID": 4, "eq": ""}, {"ID": 4, "eq_on": true}]})"));
    // The second entry for id 4 sets eq_on, so false shows that it neither replaced the first nor
    // was merged into it.
    EXPECT_FALSE(eqs.roomEQs.at(4).eq_on);
    EXPECT_EQ(eqs.roomEQs.at(4).eq, EQBands{});

    std::map<juce::int64, HeadphoneCompensationDescription> list;
    readCompensationList(parse(R"([{"id": 3, "version": 2, "name": "HP 1", "brand": "Acme"}, {"id": 3, "name": "x"}])"),
                         list);
    // Must hold before the next line, because operator[] would add an empty entry for a missing
    // id.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[3].getFolderName(), "3_Acme_HP_1");
}

TEST(Records, FolderNamesArePlainAndCategoriesNamed)
{
    const auto getFolderName = [](const juce::String& name)
    { return BinauralProfileDescription{.ID = 12, .Name = name}.getFolderName(); };

    EXPECT_EQ(getFolderName("Studio 1.2"), "12_Studio_1_2");
    // Seven separators and dots come before the C, and with the underscore after 12 that makes
    // eight; the colon becomes one more.
    EXPECT_EQ(getFolderName("/../..\\C:x"), "12________C_x");
    // The name must still be accepted as a plain file name when the record's own name has 1000
    // characters.
    EXPECT_TRUE(isPlainFileName(getFolderName(juce::String::repeatedString("x", 1000))));

    // Categories are single bits, so 3, which combines 1 and 2, has no name of its own. The first
    // pair states its type so that the rest can be written as bare braces.
    for (const auto& [category, name] : {std::pair(1, "Studios"),
                                         {2, "Consumer"},
                                         {4, "Live venues"},
                                         {8, "Other"},
                                         {0, "None"},
                                         {3, "None"},
                                         {16, "None"}})
        EXPECT_EQ(getSpaceCategoryName(category), name);
}
} // namespace
} // namespace ostrel::test
