#include "constants/Lists.h"
#include "content/files/ContentLocations.h"
#include "storage/Locations.h"
#include "tests/ui/editor/EditorFixture.h"
#include "tests/ui/widgets/WidgetTest.h"

namespace ostrel::test
{
namespace
{

/** Libraries that are empty, huge, badly drawn or changed under the editor's feet. */
class EditorBadInput : public EditorFixture
{
protected:
    /** Copies of a factory headphone emulation into the user's folder, with ids from `firstId`. */
    void installHeadphones(int count, int firstId, const std::function<juce::String(int)>& nameOf)
    {
        const auto original = findItemFolders(getFactoryContentFolder(eDCType::Headphones))[0];
        const auto description = juce::JSON::parse(original.getChildFile("Description.json"));
        const auto folder = getUserContentFolder(eDCType::Headphones);

        for (int index = 0; index < count; ++index)
        {
            const auto id = firstId + index;
            const auto copy = folder.getChildFile(juce::String(id) + "_Copy");
            ASSERT_TRUE(original.copyDirectoryTo(copy));
            auto* object = description.getDynamicObject();
            object->setProperty("ID", id);
            object->setProperty("Sort", 100 + index);
            object->setProperty("Name", nameOf(index));
            ASSERT_TRUE(copy.getChildFile("Description.json").replaceWithText(juce::JSON::toString(description)));
        }
    }

    int countShownTiles()
    {
        const auto shown = listVisible(*editor);
        return static_cast<int>(
            std::ranges::count_if(shown, [](auto* child) { return dynamic_cast<ContentTile*>(child) != nullptr; }));
    }

    void showHeadphones()
    {
        user->click("Headphones");
        waitFor([this] { return get<OXComboBox>(*editor, "Filter").getText() == HeadphoneFilterChoices[0]; });
    }
};

TEST_F(EditorBadInput, AnEmptyLibrarySaysWhatToDo)
{
    setVariable("AMBIREX_INSTALL_FOLDER", getSandboxFolder().getChildFile("nothing").getFullPathName());
    open();
    EXPECT_EQ(countShownTiles(), 0);
    EXPECT_EQ(labelText("playing"), "Nothing selected");
    EXPECT_FALSE(get<juce::Component>(*editor, "Room ambience").isEnabled());
    EXPECT_FALSE(findVisible(*editor, "Playback system"));
    inspect("empty-library");

    user->click("Edit room EQ");
    EXPECT_FALSE(findVisible(*editor, "LSF"));
    user->choose(get<OXComboBox>(*editor, "Your headphone"), {"None"});
    showHeadphones();
    inspect("empty-headphones");
}

TEST_F(EditorBadInput, AFilterThatMatchesNothingSaysSo)
{
    open();
    user->choose(get<OXComboBox>(*editor, "Filter"), {"Favourites"});
    EXPECT_EQ(countShownTiles(), 0);
    inspect("no-favourites");

    user->click(get<juce::Button>(*editor, "Sort direction"));
    user->choose(get<OXComboBox>(*editor, "Filter"), {"Live venues"});
    EXPECT_EQ(countShownTiles(), 1);
}

TEST_F(EditorBadInput, FiveHundredItemsScrollAndTheSelectionComesIntoView)
{
    installHeadphones(500, 30000, [](int index) { return "Model " + juce::String(index + 1); });
    open();
    showHeadphones();
    EXPECT_EQ(countShownTiles(), 503);

    auto& last = tile("Model 500");
    processor->selectHeadphoneEmulation(30499);
    waitFor([&last] { return last.getToggleState(); });
    const auto* viewport = last.findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE(viewport, nullptr);
    EXPECT_TRUE(viewport->getViewArea().contains(last.getBounds())) << "The selection is out of sight";
    EXPECT_EQ(labelText("playing"), "Model 500");
    inspect("500-headphones");

    for (int notch = 0; notch < 1000 && viewport->getViewPositionY() > 0; ++notch)
        user->scroll(*last.findParentComponentOfClass<juce::Viewport>(), 1.0f);
    EXPECT_EQ(viewport->getViewPositionY(), 0);
    user->click(tile("Open Studio"));
    EXPECT_EQ(getSelected(kSelectedEnvironment), idOf("Open Studio"));
}

TEST_F(EditorBadInput, MissingPicturesAndLongNamesKeepTheLayout)
{
    installHeadphones(1, 30000, [](int) { return veryLongName; });
    installHeadphones(1, 30001, [](int) { return "No pictures"; });

    // The library takes no item whose pictures are missing, but they may go once it has.
    start();
    const auto folder = getUserContentFolder(eDCType::Headphones);
    for (const auto& picture : folder.findChildFiles(juce::File::findFiles, true, "*.jpg"))
        ASSERT_TRUE(picture.deleteFile());
    open();
    showHeadphones();
    user->click(tile("No pictures"));
    EXPECT_EQ(labelText("playing"), "No pictures");
    inspect("missing-pictures");

    user->click(tile(veryLongName));
    EXPECT_EQ(getSelected(kSelectedEnvironment), 30000);
    EXPECT_EQ(labelText("playing"), veryLongName);
    inspect("long-name");
}

TEST_F(EditorBadInput, ASelectionThatIsDeletedLeavesATruthfulScreen)
{
    installHeadphones(1, 30000, [](int) { return "Downloaded"; });
    open();
    showHeadphones();
    user->click(tile("Downloaded"));

    user->click("Settings");
    user->click("User account");
    user->click("Downloaded content");
    user->click("Delete");
    waitFor([this] { return findVisible(*editor, "Downloaded") == nullptr; });
    user->click("Close settings");

    // The factory's items come back at the next start.
    EXPECT_EQ(countShownTiles(), 0);
    EXPECT_EQ(labelText("playing"), "Nothing selected");
    EXPECT_FALSE(getUserContentFolder(eDCType::Headphones).getChildFile("30000_Copy").exists());
    inspect("selection-deleted");

    restart();
    showHeadphones();
    EXPECT_EQ(countShownTiles(), 3);
    user->click(tile("Open Studio"));
    EXPECT_EQ(labelText("playing"), "Open Studio");
}

} // namespace
} // namespace ostrel::test
