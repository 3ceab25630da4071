#include "images/SystemFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

// The folders, the files, the faces kept, their order and the choice of a face follow the framework's own list of
// fonts for FreeType, so that each font finds the face that the framework alone would find.
namespace juce
{
// The framework's hook by which a look and feel gives the typefaces; null where none has been made.
using GetTypefaceForFont = Typeface::Ptr (*)(const Font&);
extern GetTypefaceForFont juce_getTypefaceForFont;
} // namespace juce

namespace ostrel
{
namespace
{
/** The folders named by the framework's environment variable, or else by the system's font settings. */
std::vector<juce::File> findFontFolders()
{
    juce::StringArray folders;
    folders.addTokens(juce::String(juce::CharPointer_UTF8(std::getenv("JUCE_FONT_PATH"))), ";,", "");
    folders.removeEmptyStrings(true);

    if (folders.isEmpty())
    {
        for (const auto* path : {"/etc/fonts/fonts.conf", "/usr/share/fonts/fonts.conf",
                                 "/usr/local/etc/fonts/fonts.conf", "/usr/share/defaults/fonts/fonts.conf"})
        {
            // The system's own settings, which the framework reads in every process that draws text.
            const auto settings = juce::parseXML(juce::File(path));
            if (settings == nullptr)
                continue;

            for (auto* folder : settings->getChildWithTagNameIterator("dir"))
            {
                auto name = folder->getAllSubText().trim();
                if (name.isEmpty())
                    continue;

                if (folder->getStringAttribute("prefix") == "xdg")
                {
                    auto dataHome = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
                    if (dataHome.trimStart().isEmpty())
                        dataHome = "~/.local/share";
                    name = juce::File(dataHome).getChildFile(name).getFullPathName();
                }
                folders.add(name);
            }
            break;
        }
    }

    if (folders.isEmpty())
        folders.add("/usr/X11R6/lib/X11/fonts");

    folders.removeDuplicates(false);
    std::vector<juce::File> found;
    for (const auto& folder : folders)
        found.push_back(juce::File::getCurrentWorkingDirectory().getChildFile(folder));
    return found;
}

bool isSansSerifFamily(const juce::String& family)
{
    return std::ranges::any_of(std::initializer_list<const char*>{"Sans", "Verdana", "Arial", "Ubuntu"},
                               [&](const char* name) { return family.containsIgnoreCase(name); });
}

/** Regular styles before the others, as the framework orders them. */
int getStyleRank(const juce::String& style)
{
    if (style == "Regular")
        return 0;
    if (style == "Roman")
        return 1;
    if (style == "Book")
        return 2;
    if (style.containsIgnoreCase("Bold"))
        return 3;
    if (style.containsIgnoreCase("Italic"))
        return 4;
    return 5;
}
} // namespace

std::vector<SystemFonts::Face> SystemFonts::openFaces(const juce::File& file, void* library)
{
    std::vector<Face> opened;
    const auto path = file.getFullPathName();
    FT_Long count = 1;

    for (FT_Long index = 0; index < count; ++index)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(static_cast<FT_Library>(library), path.toRawUTF8(), index, &face) != 0)
            continue;

        if (index == 0)
            count = face->num_faces;

        if ((face->face_flags & FT_FACE_FLAG_SCALABLE) != 0)
        {
            // As the framework takes the names: byte by byte.
            const juce::String family(face->family_name);
            opened.push_back({file, static_cast<int>(index), family, juce::String(face->style_name),
                              (face->face_flags & FT_FACE_FLAG_FIXED_WIDTH) != 0, isSansSerifFamily(family)});
        }
        FT_Done_Face(face);
    }
    return opened;
}

SystemFonts::SystemFonts() : folders(findFontFolders())
{
    std::vector<juce::File> files;
    for (const auto& folder : folders)
        for (const auto& entry : juce::RangedDirectoryIterator(folder, true))
            if (entry.getFile().hasFileExtension("ttf;pfb;pcf;otf"))
                files.push_back(entry.getFile());

    // Each thread opens files with a FreeType library of its own, which is for one thread at a time.
    const auto threadCount = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::vector<Face>> found(std::min(threadCount, std::max<std::size_t>(files.size() / 8, 1)));
    std::atomic<std::size_t> next{0};
    const auto open = [&](std::vector<Face>& into)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return;
        for (auto file = next++; file < files.size(); file = next++)
            std::ranges::move(openFaces(files[file], library), std::back_inserter(into));
        FT_Done_FreeType(library);
    };
    {
        // Where the system starts fewer threads, those that started open the rest.
        std::vector<std::jthread> helpers;
        try
        {
            for (std::size_t thread = 1; thread < found.size(); ++thread)
                helpers.emplace_back(open, std::ref(found[thread]));
        }
        catch (const std::system_error&)
        {}
        open(found.front());
    }

    for (auto& some : found)
        std::ranges::move(some, std::back_inserter(faces));
    found.clear();
#if defined(__GLIBC__)
    // What the threads' heaps held while they opened the files goes back to the system, not to a worker at rest.
    malloc_trim(0);
#endif

    const auto rank = [](const Face& face)
    {
        return std::make_tuple(face.family, getStyleRank(face.style), face.style, face.isSansSerif, face.isMonospaced,
                               face.index, face.file);
    };
    std::ranges::sort(faces, [&](const Face& a, const Face& b) { return rank(a) < rank(b); });

    defaultSans =
        pickDefault([](const Face& face) { return face.isSansSerif; },
                    {"Verdana", "Bitstream Vera Sans", "Luxi Sans", "Liberation Sans", "DejaVu Sans", "Sans"});
    defaultSerif =
        pickDefault([](const Face& face) { return !(face.isSansSerif || face.isMonospaced); },
                    {"Bitstream Vera Serif", "Times", "Nimbus Roman", "Liberation Serif", "DejaVu Serif", "Serif"});
    defaultMonospaced = pickDefault([](const Face& face) { return face.isMonospaced; },
                                    {"DejaVu Sans Mono", "Bitstream Vera Sans Mono", "Sans Mono", "Liberation Mono",
                                     "Courier", "DejaVu Mono", "Mono"});
}

juce::String SystemFonts::pickDefault(bool (*belongs)(const Face&), std::initializer_list<const char*> choices) const
{
    juce::StringArray families;
    for (const auto& face : faces)
        if (belongs(face))
            families.addIfNotAlreadyThere(face.family);

    // A family of that name, whatever its case; else one that begins with a choice; else one that holds one.
    for (const auto* choice : choices)
        if (families.contains(choice, true))
            return choice;
    for (const auto* choice : choices)
        for (const auto& family : families)
            if (family.startsWithIgnoreCase(choice))
                return family;
    for (const auto* choice : choices)
        for (const auto& family : families)
            if (family.containsIgnoreCase(choice))
                return family;
    return families[0];
}

const SystemFonts::Face* SystemFonts::find(const juce::String& family, const juce::String& style) const
{
    const auto found = std::ranges::find_if(
        faces, [&](const Face& face)
        { return face.family == family && (face.style.equalsIgnoreCase(style) || style.isEmpty()); });
    return found != faces.end() ? &*found : nullptr;
}

juce::StringArray SystemFonts::getStyles(const juce::String& family) const
{
    juce::StringArray styles;
    for (const auto& face : faces)
        if (face.family == family)
            styles.addIfNotAlreadyThere(face.style);
    return styles;
}

juce::Typeface::Ptr SystemFonts::findTypeface(const juce::Font& font) const
{
    auto family = font.getTypefaceName();
    if (family == juce::Font::getDefaultSansSerifFontName())
        family = defaultSans;
    else if (family == juce::Font::getDefaultSerifFontName())
        family = defaultSerif;
    else if (family == juce::Font::getDefaultMonospacedFontName())
        family = defaultMonospaced;

    auto style = font.getTypefaceStyle();
    if (const auto styles = getStyles(family); !styles.contains(style))
        style = styles[0];

    const auto* face = find(family, style);
    if (face == nullptr)
        face = find(family, "Regular");
    if (face == nullptr)
        face = find(family, {});

    // The framework's typeface of a font that it does not find draws nothing.
    if (face == nullptr)
        return new juce::CustomTypeface();

    // The framework makes a typeface from memory only of the first face of the bytes.
    juce::MemoryBlock bytes;
    if (face->index != 0 || !face->file.loadFileAsData(bytes))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(bytes.getData(), bytes.getSize());
}

namespace
{
/** The index that the framework of this process finds its typefaces through, from takeOverThisProcess() on. */
const SystemFonts* takenOver = nullptr;
bool frameworkLooks = false;

juce::Typeface::Ptr findTypefaceInIndex(const juce::Font& font)
{
    if (!frameworkLooks)
    {
        if (auto typeface = takenOver->findTypeface(font))
            return typeface;

        frameworkLooks = true;
        for (const auto& folder : takenOver->getFolders())
            juce::Typeface::scanFolderForFonts(folder);
    }
    return juce::Font::getDefaultTypefaceForFont(font);
}
} // namespace

void SystemFonts::takeOverThisProcess()
{
    static const SystemFonts fonts;
    takenOver = &fonts;

    // A folder that cannot be opened, so that the framework's own list, which typefaces made from memory need, is
    // made without a look at any file. Set before the framework makes the list, at its first typeface.
    setenv("JUCE_FONT_PATH", "/dev/null", 1);
    juce::juce_getTypefaceForFont = findTypefaceInIndex;
}
} // namespace ostrel
