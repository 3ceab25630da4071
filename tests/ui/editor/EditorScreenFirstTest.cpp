#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "images/ImageHeader.h"
#include "tests/content/items/LargePictures.h"
#include "tests/ui/editor/EditorFixture.h"
#include "ui/editor/dialogs/PreviewDialog.h"
#include "ui/widgets/look/Palette.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <set>

namespace ostrel::test
{
namespace
{
using Names = std::set<juce::String>;

/** The pictures that the decoding thread opens in the items' folders, in the order opened: each is a job that it ran.
    The kernel reports each opening, whoever opens it; the first of each file is the library's, which reads the
    picture's header as it loads, before anything may decode it, and is left out. */
class OpenedFiles
{
public:
    OpenedFiles() : queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenedFiles() { close(queue); }

    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    /** The files of `folder` are named `name` and their own name from now on. */
    bool watch(const juce::File& folder, const juce::String& name)
    {
        const auto watchNumber = inotify_add_watch(queue, folder.getFullPathName().toRawUTF8(), IN_OPEN);
        names[watchNumber] = name;
        return watchNumber >= 0;
    }

    /** What has been opened since the last call, as "NAME/FILE". */
    juce::StringArray takeOpened()
    {
        juce::StringArray opened;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t length; (length = read(queue, buffer, sizeof(buffer))) > 0;)
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && names.contains(event->wd))
                    if (const auto file = names.at(event->wd) + "/" + juce::String::fromUTF8(event->name);
                        !headersRead.insert(file).second)
                        opened.add(file);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opened;
    }

private:
    const int queue;
    std::map<int, juce::String> names;
    std::set<juce::String> headersRead;
};

/** A library of many spaces whose tiles are slow drawings, in a browser that is scrolled through. */
class EditorScreenFirst : public EditorFixture
{
protected:
    static constexpr int numSpaces = 24;

    static juce::String nameOf(int index) { return "Slow " + juce::String(index).paddedLeft('0', 2); }

    /** A copy of the first factory space under a name of its own, listed after the factory spaces in the order of
        `index`, with a slow tile and, for a preview, a slow preview's picture. */
    void installSpace(int index, bool isPreview = false)
    {
        const auto original = findItemFolders(getFactoryContentFolder(eDCType::Spaces))[0];
        const auto copy = getUserContentFolder(eDCType::Spaces).getChildFile(juce::String(30000 + index) + "_Copy");
        ASSERT_TRUE(original.copyDirectoryTo(copy));

        const auto description = readJsonFile(getDescriptionFile(copy), true);
        ASSERT_TRUE(description.has_value());
        auto* object = description->getDynamicObject();
        object->setProperty("ID", 30000 + index);
        object->setProperty("Sort", 1000 + index);
        object->setProperty("Name", isPreview ? juce::String("Coming soon") : nameOf(index));
        object->setProperty("TileImage", "Tile.png");
        const auto& slow = getSlowPicture();
        if (isPreview)
        {
            object->setProperty("DescriptionType", 1);
            object->setProperty("PreviewDialogImage", "Preview.png");
            ASSERT_TRUE(copy.getChildFile("Preview.png").replaceWithData(slow.data(), slow.size()));
        }
        ASSERT_TRUE(writeJsonFile(getDescriptionFile(copy), *description, true));
        ASSERT_TRUE(copy.getChildFile("Tile.png").replaceWithData(slow.data(), slow.size()));
        ASSERT_TRUE(opened.watch(copy, object->getProperty("Name").toString()));
    }

    /** A PNG of noise that takes the decoder a while, as large as a tile may be. Written once. A bitmap, which the
        decoding thread decodes without the framework's components: a drawing is parsed into them there, and they read
        the keyboard focus, which the window system moves on the message thread as it likes. */
    const std::string& getSlowPicture()
    {
        if (slowPicture.empty())
        {
            const auto file = getSandboxFolder().getChildFile("Noise.png");
            juce::MemoryBlock bytes;
            EXPECT_TRUE(writeLargePicture(file, PictureFormat::png, PictureLimits::side / 2,
                                          PictureLimits::pixels / (PictureLimits::side / 2), PictureFill::noise)
                        && file.loadFileAsData(bytes));
            slowPicture.assign(static_cast<const char*>(bytes.getData()), bytes.getSize());
        }
        return slowPicture;
    }

    /** Shows the spaces' browser, where `name` is listed. */
    void showSpaces(const juce::String& name)
    {
        if (findVisible<ContentTile>(*editor, name) == nullptr)
            user->click("Spaces");
        waitFor([&] { return findVisible<ContentTile>(*editor, name) != nullptr; });
        viewport = tile(name).findParentComponentOfClass<juce::Viewport>();
    }

    /** The spaces whose tiles the browser shows now, wholly or in part. */
    Names onScreen()
    {
        Names names;
        for (int index = 0; index < numSpaces; ++index)
            if (auto& shown = tile(nameOf(index)); viewport->getViewArea().intersects(shown.getBounds()))
                names.insert(nameOf(index));
        return names;
    }

    /** Paints the editor as its window does, so that the tiles in view ask for their pictures; returns their names. */
    Names paintScreen()
    {
        (void)render(*editor);
        return onScreen();
    }

    bool isShown(const juce::String& name)
    {
        auto& shown = tile(name);
        return shown.createComponentSnapshot(shown.getLocalBounds())
                   .getPixelAt(ContentTile::width / 2, ContentTile::pictureHeight / 2)
               != Palette::raised;
    }

    bool areShown(const Names& names)
    {
        return std::ranges::all_of(names, [this](const auto& name) { return isShown(name); });
    }

    static Names tilesIn(const juce::StringArray& files)
    {
        Names names;
        for (const auto& file : files)
            if (file.fromLastOccurrenceOf("/", false, false).startsWith("Tile."))
                names.insert(file.upToFirstOccurrenceOf("/", false, false));
        return names;
    }

    static Names without(Names names, const Names& others)
    {
        for (const auto& name : others)
            names.erase(name);
        return names;
    }

    std::string slowPicture;
    OpenedFiles opened;
    juce::Viewport* viewport = nullptr;
};

TEST_F(EditorScreenFirst, TilesScrolledPastAreDroppedAndTheScreensTilesComeFirst)
{
    for (int index = 0; index < numSpaces; ++index)
        installSpace(index);

    open();
    showSpaces(nameOf(0));

    // Scrolled to the end in three strides, each painted, as a wheel turned quickly is.
    const auto first = paintScreen();
    auto asked = first;
    while (viewport->getViewPositionY() + viewport->getViewHeight() < viewport->getViewedComponent()->getHeight())
    {
        viewport->setViewPosition(0, viewport->getViewPositionY() + viewport->getViewHeight());
        const auto painted = paintScreen();
        asked.insert(painted.begin(), painted.end());
    }
    const auto last = onScreen();
    const auto scrolledPast = without(asked, last);
    const auto openedWhileScrolling = opened.takeOpened();
    const auto scrolledAt = std::chrono::steady_clock::now();
    ASSERT_FALSE(scrolledPast.empty());

    waitFor([&] { return areShown(last); });
    const auto shownAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - scrolledAt).count();
    waitFor([this] { return !processor->getContentLibrary().getImages().isDecoding(); });
    const auto openedAfter = opened.takeOpened();

    // Only the job at work as the scrolling ended, if any, went for a tile scrolled past; the rest were dropped, and
    // every tile on the screen was made, once.
    const auto madeWhileScrolling = tilesIn(openedWhileScrolling);
    auto madeAfter = openedAfter;
    if (!madeAfter.isEmpty() && !last.contains(madeAfter[0].upToFirstOccurrenceOf("/", false, false)))
        madeAfter.remove(0);
    EXPECT_TRUE(without(tilesIn(madeAfter), last).empty()) << openedAfter.joinIntoString(", ");
    auto openedAll = openedWhileScrolling;
    openedAll.addArray(openedAfter);
    for (const auto& name : last)
        EXPECT_EQ(std::ranges::count(openedAll, name + "/Tile.png"), 1)
            << name << ": " << openedAll.joinIntoString(", ");
    const auto dropped = without(without(scrolledPast, madeWhileScrolling), tilesIn(openedAfter));
    EXPECT_FALSE(dropped.empty());
    std::cout << "Shown " << shownAfter << " s after the scroll; of " << scrolledPast.size()
              << " tiles asked for and scrolled past, " << madeWhileScrolling.size() << " made while scrolling and "
              << without(tilesIn(openedAfter), last).size() << " after it." << std::endl;
    inspect("scrolled-to-the-end");
    (void)opened.takeOpened();

    // Back at the top, the tiles that were dropped ask again, and are made.
    viewport->setViewPosition(0, 0);
    EXPECT_EQ(paintScreen(), first);
    waitFor([&] { return areShown(first); });
    EXPECT_EQ(tilesIn(opened.takeOpened()), without(without(first, madeWhileScrolling), tilesIn(openedAfter)));
}

TEST_F(EditorScreenFirst, APreviewThatIsLookedAtGoesBeforeTheTilesBehindIt)
{
    installSpace(0, true);
    for (int index = 1; index < 10; ++index)
        installSpace(index);

    open();
    showSpaces("Coming soon");
    // At both scales, so that there is work enough to wait behind.
    const auto paintTiles = [this]
    {
        for (auto* component : listVisible(*editor))
            if (auto* shown = dynamic_cast<ContentTile*>(component);
                shown != nullptr && viewport->getViewArea().intersects(shown->getBounds()))
                for (const auto scale : {1.0f, 2.0f})
                    (void)render(*shown, scale);
    };
    paintTiles();
    (void)opened.takeOpened();

    // The preview asks for its picture as it shows, behind the job at work, if any, and the tiles that wait.
    user->click(tile("Coming soon"));
    auto* preview = get(*editor, "Description").findParentComponentOfClass<PreviewDialog>();
    ASSERT_NE(preview, nullptr);
    const auto openedAsShown = opened.takeOpened();
    (void)render(*preview);

    // The tiles behind it are painted again and again, as a download's progress has them, and ask anew each time.
    waitFor(
        [&]
        {
            paintTiles();
            return !processor->getContentLibrary().getImages().isDecoding();
        });
    const auto openedAfter = opened.takeOpened();

    // Of the jobs that the decoder began once the preview had asked, the first was the preview's, or the second, if
    // the decoder had taken the first from the queue as the preview asked; unless the window drew the preview as it
    // showed, and the preview's was made meanwhile.
    const juce::String picture = "Coming soon/Preview.png";
    if (!openedAsShown.contains(picture))
    {
        EXPECT_THAT(openedAfter.indexOf(picture), testing::AllOf(testing::Ge(0), testing::Le(1)))
            << openedAfter.joinIntoString(", ");
    }
    EXPECT_GT(tilesIn(openedAfter).size(), 1u);
    inspect("preview-first");
}
} // namespace
} // namespace ostrel::test
