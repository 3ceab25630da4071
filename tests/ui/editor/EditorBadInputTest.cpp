/*
 * Puts the editor before libraries that are empty, very large, missing pictures, or hold drawings
 * that cost too much, and checks that it still shows the truth and takes clicks. Each test first
 * arranges the content on disk, because the library is read when `start()` or `open()` builds the
 * processor, and then works the editor through `user`. What the editor shows follows on timers, so
 * the tests wait for a condition before they check. `inspect` ends most stages by checking the
 * controls and saving pictures.
 */
#include "constants/Lists.h"
#include "content/files/ContentLocations.h"
#include "storage/Locations.h"
#include "tests/content/items/TinyItems.h"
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
        // The first factory item serves as the template for each copy, so whatever is not
        // overwritten below stays as the factory wrote it.
        const auto original = findItemFolders(getFactoryContentFolder(eDCType::Headphones))[0];
        const auto description = juce::JSON::parse(original.getChildFile("Description.json"));
        const auto folder = getUserContentFolder(eDCType::Headphones);

        for (int index = 0; index < count; ++index)
        {
            const auto id = firstId + index;
            const auto copy = folder.getChildFile(juce::String(id) + "_Copy");
            ASSERT_TRUE(original.copyDirectoryTo(copy));
            // The parsed description is shared by all rounds of the loop: each round overwrites
            // the same three properties and writes the result out before the next one changes
            // them. With `firstId` 30000, index 2 gives ID 30002, Sort 102 and the folder
            // "30002_Copy".
            auto* object = description.getDynamicObject();
            object->setProperty("ID", id);
            object->setProperty("Sort", 100 + index);
            object->setProperty("Name", nameOf(index));
            ASSERT_TRUE(copy.getChildFile("Description.json").replaceWithText(juce::JSON::toString(description)));
        }
    }

    // Counts tiles that are scrolled out of sight too: the test with 500 copies expects 503, far
    // more than a window holds.
    int countShownTiles()
    {
        const auto shown = listVisible(*editor);
        return static_cast<int>(
            std::ranges::count_if(shown, [](auto* child) { return dynamic_cast<ContentTile*>(child) != nullptr; }));
    }

    // The click returns before the filter box has necessarily changed over, so this waits until it
    // shows the first of the headphone choices. Tiles looked up earlier could still belong to the
    // other list.
    void showHeadphones()
    {
        user->click("Headphones");
        waitFor([this] { return get<OXComboBox>(*editor, "Filter").getText() == HeadphoneFilterChoices[0]; });
    }
};

TEST_F(EditorBadInput, AnEmptyLibrarySaysWhatToDo)
{
    // Has to come before `open()`, which loads the library from the folder named here. This test
    // never creates that folder, so there is no factory content to find.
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

    // Changes the order while the list is empty, then picks a filter that one item matches, to
    // show that the list recovers from having had nothing to sort.
    user->click(get<juce::Button>(*editor, "Sort direction"));
    user->choose(get<OXComboBox>(*editor, "Filter"), {"Live venues"});
    EXPECT_EQ(countShownTiles(), 1);
}

TEST_F(EditorBadInput, FiveHundredItemsScrollAndTheSelectionComesIntoView)
{
    installHeadphones(500, 30000, [](int index) { return "Model " + juce::String(index + 1); });
    open();
    showHeadphones();
    // The 500 copies and the three factory emulations.
    EXPECT_EQ(countShownTiles(), 503);

    auto& last = tile("Model 500");
    // Selects through the processor and not with the mouse, so the editor has to follow by itself
    // and scroll. Index 499 has the ID 30000 + 499 = 30499 and the name "Model 500".
    processor->selectHeadphoneEmulation(30499);
    waitFor([&last] { return last.getToggleState(); });
    const auto* viewport = last.findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE(viewport, nullptr);
    // `contains` asks for the whole tile: one that is cut off at the edge of the view fails.
    EXPECT_TRUE(viewport->getViewArea().contains(last.getBounds())) << "The selection is out of sight";
    EXPECT_EQ(labelText("playing"), "Model 500");
    inspect("500-headphones");

    // The bound of 1000 notches ends the loop if the wheel moves nothing, and the check below then
    // fails instead of the test hanging.
    for (int notch = 0; notch < 1000 && viewport->getViewPositionY() > 0; ++notch)
        user->scroll(*last.findParentComponentOfClass<juce::Viewport>(), 1.0f);
    EXPECT_EQ(viewport->getViewPositionY(), 0);
    user->click(tile("Open Studio"));
    // This key holds the selected ID for headphones as well as for spaces.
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
    // Keeps the processor that `start()` built, so the library is not loaded again now that the
    // pictures are gone.
    open();
    showHeadphones();
    user->click(tile("No pictures"));
    EXPECT_EQ(labelText("playing"), "No pictures");
    inspect("missing-pictures");

    user->click(tile(veryLongName));
    EXPECT_EQ(getSelected(kSelectedEnvironment), 30000);
    // Compares the label's text, not what is painted, so a name shortened to fit the label still
    // passes.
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
    // Waits with the settings still open, until nothing visible bears the item's name any more.
    waitFor([this] { return findVisible(*editor, "Downloaded") == nullptr; });
    user->click("Close settings");

    // The factory's items come back at the next start.
    EXPECT_EQ(countShownTiles(), 0);
    EXPECT_EQ(labelText("playing"), "Nothing selected");
    EXPECT_FALSE(getUserContentFolder(eDCType::Headphones).getChildFile("30000_Copy").exists());
    inspect("selection-deleted");

    // A new processor reads the folders afresh: the three factory items are back, and the deleted
    // copy is not.
    restart();
    showHeadphones();
    EXPECT_EQ(countShownTiles(), 3);
    user->click(tile("Open Studio"));
    EXPECT_EQ(labelText("playing"), "Open Studio");
}

TEST_F(EditorBadInput, DrawnTilesThatWouldDoHarmAreDrawnWithinTheirLimitsAndTheEditorGoesOn)
{
    const auto svg = [](const std::string& body)
    {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40")"
               R"( height="30" viewBox="0 0 40 30">)"
               + body + "</svg>";
    };

    const auto red = makePng(40, 30, 0xffff0000);
    // The file lies outside the item's folder and really exists, so a tile without red means that
    // the link was not followed, not that the picture was missing.
    const auto picture = getSandboxFolder().getChildFile("Elsewhere.png");
    ASSERT_TRUE(picture.replaceWithData(red.data(), red.size()));

    // `showsRed` tells whether the middle of the tile must be pure red. The dashed line is 100000
    // long with 0.002 for each dash and gap, which makes 50 million dashes; the huge picture
    // claims 30000 by 30000, or 900 million pixels.
    struct Tile
    {
        juce::String name;
        std::string drawing;
        bool showsRed;
    };

    // Each but the first crashed the editor, froze it or swelled its memory by gigabytes while it drew the tile, or
    // showed a picture from elsewhere on the computer. A drawing over a limit is refused whole, as the dashes of a
    // thousandth are; a picture shown larger than it is, which costs only its own pixels, is drawn.
    const std::vector<Tile> tiles{
        {"Drawn", svg(R"(<rect width="40" height="30" fill="#ff0000"/>)"), true},
        {"Looped", svg(R"(<rect width="40" height="30" fill="#ff0000"/><use id="a" xlink:href="#a"/>)"), true},
        {"Dashed",
         svg(R"(<line y1="15" x2="100000" y2="15" stroke="red" stroke-width="30")"
             R"( stroke-dasharray="0.001 0.001"/>)"),
         false},
        {"Claims a huge picture",
         svg(R"(<image width="40" height="30" xlink:href=")" + makeDataLink("image/png", makePngHeader(30000, 30000))
             + R"("/>)"),
         false},
        {"Stretches a picture",
         svg(R"(<image width="40000" height="40000" xlink:href=")"
             + makeDataLink("image/png", makePng(1, 1, 0xffff0000)) + R"("/>)"),
         true},
        {"Shows a file",
         svg(R"(<image width="40" height="30" xlink:href=")" + picture.getFullPathName().toStdString() + R"("/>)"),
         false},
    };

    const auto folder = getUserContentFolder(eDCType::Headphones);
    installHeadphones(static_cast<int>(tiles.size()), 30000, [&](int index) { return tiles[index].name; });
    // A second pass, since `installHeadphones` leaves `TileImage` alone. The folder names must
    // match those it made, and index `i` must mean the same tile in both.
    for (int index = 0; index < static_cast<int>(tiles.size()); ++index)
    {
        const auto copy = folder.getChildFile(juce::String(30000 + index) + "_Copy");
        auto description = juce::JSON::parse(copy.getChildFile("Description.json"));
        description.getDynamicObject()->setProperty("TileImage", "Tile.svg");
        ASSERT_TRUE(copy.getChildFile("Description.json").replaceWithText(juce::JSON::toString(description)));
        ASSERT_TRUE(copy.getChildFile("Tile.svg").replaceWithText(tiles[index].drawing));
    }

    open();
    showHeadphones();

    // The drawings are made elsewhere once the tiles first ask for them, and then shown.
    for (const auto& [name, drawing, showsRed] : tiles)
        (void)tile(name).createComponentSnapshot(tile(name).getLocalBounds());
    waitFor([this] { return !processor->getContentLibrary().getImages().isDecoding(); });
    // Lets the tiles hear that their pictures are ready; a snapshot taken before that could still
    // show the placeholder.
    deliverMessages();

    // The middle of each tile's picture, which is red only where the red parts were drawn.
    for (const auto& [name, drawing, showsRed] : tiles)
    {
        auto& shown = tile(name);
        // The height comes from `pictureHeight`, not from the snapshot, because the picture is
        // only a part of the tile. A tile that must not show red passes with any other colour.
        const auto snapshot = shown.createComponentSnapshot(shown.getLocalBounds());
        EXPECT_EQ(snapshot.getPixelAt(snapshot.getWidth() / 2, ContentTile::pictureHeight / 2)
                      == juce::Colour(0xffff0000),
                  showsRed)
            << name;
    }
    inspect("harmful-drawings");

    // The editor has drawn them all and still answers.
    for (const auto& [name, drawing, showsRed] : tiles)
    {
        // Scrolls to the tile first, because a click lands at a point on the screen and would miss
        // a tile out of view.
        clickTile(name);
        EXPECT_EQ(labelText("playing"), name);
    }
}

} // namespace
} // namespace ostrel::test
