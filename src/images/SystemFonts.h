#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ostrel
{
/** The scalable fonts that the framework finds on this system on its own, and the typeface that it takes for each
    font, without its own look at the font files: that look opens every file on one thread, some 50 ms on an ordinary
    system and more on one with more fonts, and a worker that draws text pays it each time that it starts. Here the
    files are opened by several threads at once, in the folders and with the rules by which the framework finds them.
    POSIX only: on Windows the framework asks the system, which keeps its fonts listed. Any thread, once made.
*/
class SystemFonts
{
public:
    /** Opens every font file of the folders that the framework looks in. */
    SystemFonts();

    /** The typeface that the framework's Font::getDefaultTypefaceForFont gives for `font`, made from the same face of
        the same file. Null where it cannot be made as the framework makes it: a face that is not the first in its
        file, or a file that can no longer be read. */
    juce::Typeface::Ptr findTypeface(const juce::Font& font) const;

    /** The folders that the framework looks in for fonts. */
    const std::vector<juce::File>& getFolders() const { return folders; }

    /** Has the framework of this process find every typeface through a SystemFonts, and never look at the font files
        itself; where the index cannot make a typeface, the framework looks at the files after all, once, and finds
        that and every later one itself. For the worker program, on its one thread, before any text is drawn. */
    static void takeOverThisProcess();

private:
    struct Face
    {
        juce::File file;
        int index = 0;
        juce::String family, style;
        bool isMonospaced = false, isSansSerif = false;
    };

    static std::vector<Face> openFaces(const juce::File& file, void* library);

    const Face* find(const juce::String& family, const juce::String& style) const;
    juce::StringArray getStyles(const juce::String& family) const;
    juce::String pickDefault(bool (*belongs)(const Face&), std::initializer_list<const char*> choices) const;

    std::vector<juce::File> folders;
    std::vector<Face> faces; ///< In the framework's order, in which the first match is taken.
    juce::String defaultSans, defaultSerif, defaultMonospaced;
};
} // namespace ostrel
