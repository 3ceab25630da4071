/*
 * Checks the generated factory content from three sides. A library loads it without a word in the
 * log and finds its items, categories and pictures; the decoders built into the program equal the
 * files of the default profile; and a second run of the generator gives the same tree, byte for
 * byte. The tests share one tree, which they only read, and the second run goes to a folder of its
 * own.
 */
#include "tools/factory/FactoryTree.h"
#include "content/VeridomeDCLoader.h"
#include "images/EmbeddedResources.h"
#include "images/MRImagesContainer.h"
#include "storage/Locations.h"
#include "storage/MessageLog.h"
#include "tests/support/Sandbox.h"
#include "tools/factory/FactoryCatalogue.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

/** The generated tree, which a sanitized build takes from the optimised one. */
juce::File getTree()
{
    useFactoryContent();
    return getFactoryRootFolder();
}

void expectPicture(const VeridomeDCLoader& library, const juce::String& key, int width, int height)
{
    SCOPED_TRACE(key);
    const auto picture = library.getImages().getImage(key);
    ASSERT_NE(picture, nullptr);
    // Each picture needs a bitmap for both scales: a tile of 148 by 84 also has to offer 296 by
    // 168.
    for (const auto wanted : {1, 2})
    {
        auto scale = static_cast<float>(wanted);
        EXPECT_EQ(picture->getBitmaps()->getBestImageForScale(scale).getBounds(),
                  juce::Rectangle(wanted * width, wanted * height));
    }
}

TEST(FactoryTree, TheLibraryTakesEveryItemWithItsPictures)
{
    useFactoryContent();
    // The log is emptied before loading, so that the check for an empty one speaks only of this
    // library.
    clearLogMessages();
    VeridomeDCLoader library;
    library.loadAllContent();
    library.registerContentImages();

    EXPECT_EQ(getLogMessages().joinIntoString("\n"), "");
    ASSERT_NE(library.findDefaultSpace(), nullptr);
    EXPECT_EQ(library.findDefaultSpace()->Name, "Control Room");
    EXPECT_EQ(library.findDefaultSpace()->playbackSystems.size(), 2u);
    EXPECT_EQ(library.getDefaultProfile()->description.Name, "KEMAR dummy head");
    EXPECT_EQ(library.getAllCompensations().size(), 3u);

    std::vector<int> spaceCategories, headphonesCategories;
    const auto expectListed = [&](const auto& item, std::vector<int>& categories)
    {
        categories.push_back(item.Category);
        expectPicture(library, item.TileImage, 148, 84);
        expectPicture(library, item.PreviewDialogImage, 580, 200);
    };
    for (const auto& [id, space] : library.getAllSpaces())
    {
        expectListed(*space, spaceCategories);
        EXPECT_NE(space->findPlaybackSystem(space->DefaultPlaybackSystem), nullptr);
        for (const auto& [position, system] : space->playbackSystems)
            expectPicture(library, system.ImageName, 600, 360);
    }
    for (const auto& [id, headphones] : library.getAllHeadphones())
    {
        expectListed(headphones->description, headphonesCategories);
        expectPicture(library, headphones->description.BigImage, 600, 360);
    }
    // The categories were gathered in the library's own order, so this fixes the number of items
    // and their order as well as the values.
    EXPECT_THAT(spaceCategories, testing::ElementsAre(1, 1, 2, 4, 8));
    EXPECT_THAT(headphonesCategories, testing::ElementsAre(1, 1, 2));
}

TEST(FactoryTree, TheBuiltInDecodersAreThoseOfTheDefaultProfile)
{
    for (const juce::String rate : {"44100", "48000"})
    {
        auto size = 0;
        const auto* data = getNamedResource(("DEC_nh999_default_VST_" + rate + "_bin").toRawUTF8(), size);
        ASSERT_EQ(size, 74560);

        juce::MemoryBlock file;
        getTree()
            .getChildFile("BinauralProfiles/4001_KEMAR_dummy_head/KEMARdummyhead_" + rate + ".bin")
            .loadFileAsData(file);
        // matches() compares the length as well as the bytes, so a profile that could not be read,
        // and left the block empty, fails here.
        EXPECT_TRUE(file.matches(data, size));
    }
}

TEST(SlowFactoryTree, IsTheSameEveryTimeAndUnder150Megabytes)
{
    const auto again = getSandboxFolder().getChildFile("again");
    tools::writeFactoryTree(tools::getFactoryCatalogue(), again);

    const auto files = getTree().findChildFiles(juce::File::findFiles, true);
    // Equal counts rule out extra files in the second tree. The loop looks up each file of the
    // first under the same relative path, so a missing or differing one fails there.
    EXPECT_EQ(again.findChildFiles(juce::File::findFiles, true).size(), files.size());

    juce::int64 bytes = 0;
    for (const auto& file : files)
    {
        bytes += file.getSize();
        EXPECT_TRUE(file.hasIdenticalContentTo(again.getChildFile(file.getRelativePathFrom(getTree()))))
            << file.getFullPathName();
    }
    EXPECT_LT(bytes, 150'000'000);
}

} // namespace
} // namespace ostrel::test
