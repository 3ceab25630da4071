#include "images/SystemFonts.h"
#include "images/DrawingFile.h"
#include "images/DrawingWorker.h"
#include "images/DrawnDrawing.h"
#include "tests/images/WorkerDrawings.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

namespace ostrel::test
{
namespace
{
/** What tells one face from another in a line of text: the metrics, and each glyph's outline and place. */
juce::String describe(juce::Typeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::CharPointer_UTF8("Room Ag1 \xc3\xa9\xc3\x9f WAVE"), glyphs, offsets);

    auto described = juce::String(typeface.getAscent()) + " " + juce::String(typeface.getDescent());
    for (int i = 0; i < glyphs.size(); ++i)
    {
        juce::Path outline;
        typeface.getOutlineForGlyph(glyphs[i], outline);
        described << " | " << offsets[i] << ": " << outline.toString();
    }
    return described;
}

/** A font file of this system with one face, and its family. */
struct FontFile
{
    juce::File file;
    juce::String family;
};

/** The first TrueType files of this system, each of one face and of a family of its own. */
std::vector<FontFile> findTrueTypeFiles(std::size_t count)
{
    std::vector<FontFile> found;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return found;

    for (const auto& entry : juce::RangedDirectoryIterator(juce::File("/usr/share/fonts"), true, "*.ttf"))
    {
        FT_Face face = nullptr;
        if (found.size() == count || FT_New_Face(library, entry.getFile().getFullPathName().toRawUTF8(), 0, &face) != 0)
            continue;

        const juce::String family(face->family_name);
        if (face->num_faces == 1 && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0 && family.isNotEmpty()
            && std::ranges::none_of(found, [&](const FontFile& font) { return font.family == family; }))
            found.push_back({entry.getFile(), family});
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return found;
}

/** A TrueType collection of the fonts, each whole: a header that points at each font's table directory, whose tables
    lie where it says, counted from the collection's start. */
juce::MemoryBlock makeCollection(const std::vector<FontFile>& fonts)
{
    const auto readBigEndian = [](const juce::MemoryBlock& bytes, std::size_t at)
    { return juce::ByteOrder::bigEndianInt(static_cast<const char*>(bytes.getData()) + at); };
    const auto writeBigEndian = [](juce::MemoryBlock& bytes, std::size_t at, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    };

    juce::MemoryBlock collection(12 + 4 * fonts.size(), true);
    writeBigEndian(collection, 0, 0x74746366); // "ttcf"
    writeBigEndian(collection, 4, 0x00010000);
    writeBigEndian(collection, 8, static_cast<juce::uint32>(fonts.size()));

    for (std::size_t i = 0; i < fonts.size(); ++i)
    {
        juce::MemoryBlock font;
        EXPECT_TRUE(fonts[i].file.loadFileAsData(font));
        const auto start = (collection.getSize() + 3) / 4 * 4;
        writeBigEndian(collection, 12 + 4 * i, static_cast<juce::uint32>(start));

        const auto tables = readBigEndian(font, 4) >> 16;
        for (juce::uint32 table = 0; table < tables; ++table)
            writeBigEndian(font, 12 + 16 * table + 8,
                           readBigEndian(font, 12 + 16 * table + 8) + static_cast<juce::uint32>(start));

        collection.setSize(start, true);
        collection.append(font.getData(), font.getSize());
    }
    return collection;
}

bool drawsSomethingIn(const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return true;
    return false;
}

TEST(SystemFonts, AWorkerDrawsTheSecondFaceOfACollectionAsTheFrameworkDoes)
{
    const auto fonts = findTrueTypeFiles(2);
    if (fonts.size() < 2)
        GTEST_SKIP() << "This system has no two TrueType fonts of different families";

    // The worker finds only the collection's fonts, where the framework, which makes a typeface from memory of the
    // first face alone, must find the second itself. This process draws them from the system's own files.
    const auto folder = getSandboxFolder().getChildFile("Fonts");
    ASSERT_TRUE(folder.createDirectory());
    const auto collection = makeCollection(fonts);
    ASSERT_TRUE(folder.getChildFile("Pair.ttf").replaceWithData(collection.getData(), collection.getSize()));
    const auto* before = std::getenv("JUCE_FONT_PATH");
    const std::string kept = before != nullptr ? before : "";
    setenv("JUCE_FONT_PATH", folder.getFullPathName().toRawUTF8(), 1);

    const auto file = getSandboxFolder().getChildFile("Pair.svg");
    ASSERT_TRUE(file.replaceWithText(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40" )"
                                     R"(viewBox="0 0 200 40"><text x="4" y="16" font-size="14" font-family=")"
                                     + fonts[0].family + R"(">Room Ag1</text><text x="4" y="36" font-size="14" )"
                                     + R"(font-family=")" + fonts[1].family + R"(">Room Ag1</text></svg>)"));
    const std::vector<MultiResImage::Size> sizes{{400, 80}};
    DrawingWorker worker;
    const auto images = worker.draw(file, sizes, {});
    if (before != nullptr)
        setenv("JUCE_FONT_PATH", kept.c_str(), 1);
    else
        unsetenv("JUCE_FONT_PATH");

    ASSERT_TRUE(images.has_value());
    const auto& image = images->front();
    EXPECT_TRUE(drawsSomethingIn(image, {0, 0, 400, 40}));
    EXPECT_TRUE(drawsSomethingIn(image, {0, 40, 400, 40}));
    const auto drawing = loadDrawingFile(file);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(countUnlike(image, rasterizeDrawing(*drawing, sizes.front())), 0)
        << fonts[0].family << ", " << fonts[1].family;
}

TEST(SystemFonts, FindTheFaceThatTheFrameworkFindsForEveryFamilyAndStyle)
{
    const SystemFonts fonts;
    ASSERT_FALSE(fonts.getFolders().empty());

    auto families = juce::Font::findAllTypefaceNames();
    ASSERT_FALSE(families.isEmpty()) << "This system has no scalable fonts to compare";
    families.addArray({juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                       juce::Font::getDefaultMonospacedFontName(), "No Such Family", families[0].toLowerCase()});

    int compared = 0;
    for (const auto& family : families)
    {
        auto styles = juce::Font::findAllTypefaceStyles(family);
        styles.addArray({"", "Regular", "Bold", "italic", "Bold Italic", "No Such Style"});
        for (const auto& style : styles)
        {
            const juce::Font font(family, style, 14.0f);
            const auto found = fonts.findTypeface(font);
            ASSERT_NE(found, nullptr) << family << " " << style;
            EXPECT_EQ(describe(*found), describe(*juce::Font::getDefaultTypefaceForFont(font)))
                << family << " " << style;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}
} // namespace
} // namespace ostrel::test
