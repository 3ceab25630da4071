#pragma once

#include "images/ImageHeader.h"

#include <cstdint>

namespace ostrel
{
/** What our own reader takes of one drawing from outside. These keep the reader's work and memory in proportion to
    the file, its recursion shallow, and every number within the range of the framework's integers; none of them
    guesses what the framework's parser or renderer will cost, which is bounded where that work is done, as it is
    done. Each lies far above what real drawings hold: a chart, a map or a sheet of icons of some megabytes, tens of
    thousands of shapes. A drawing beyond one of them is refused whole where it says so. */
struct DrawingLimits
{
    /** Bytes of a drawing's file; a larger one is refused before it is read. */
    static constexpr std::int64_t fileBytes = std::int64_t{8} << 20;

    /** Elements and runs of text in the file, and elements in the drawing that our code writes of it, where each use
        of a text copies it and each gradient the stops that it links to: as many as an XML file from outside may
        hold. A drawing with more is refused. */
    static constexpr int elements = 100'000;

    /** Characters of path data that our code writes, each outline once however often it is used: four times what the
        largest file holds, since the exact absolute numbers that we write take about four times an editor's short
        relative ones, and the parser's arcs, which we write as its lines, more. A drawing with more is refused. */
    static constexpr std::int64_t writtenPathCharacters = 4 * fileBytes;

    /** Elements of an id that our reader looks at while it searches for a clipping path, once for each view box in
        which it clips; a drawing with more is refused. Each id's search is kept, so only many view boxes and many
        elements of one id reach it. */
    static constexpr double referenceLookUps = 2'000'000;

    /** Uses within one another, as a use of a use of a path; a deeper one draws nothing. */
    static constexpr int referenceDepth = 16;

    /** Elements within one another; a drawing with more is refused. Our reader and the parser recurse at each. */
    static constexpr int nesting = 64;

    /** The largest number, in the drawing's own units, that any value or coordinate may have, after the transforms
        above it; an element beyond is left out. Beyond it the framework's integer bounds and edge tables overflow. */
    static constexpr double coordinate = 1.0e6;

    /** Steps of one transform list, and lengths of one dash pattern; a longer one leaves its element out, and a longer
        pattern draws the stroke solid. */
    static constexpr int transformSteps = 64;
    static constexpr int dashLengths = 64;

    /** Style sheets; a drawing with more is refused. Each class is looked up in every sheet, once for the drawing. */
    static constexpr int styleSheets = 64;

    /** Characters of a style property's value; a longer one reads as empty. */
    static constexpr int valueCharacters = 1'024;

    /** Characters of a font's name; a longer one is the default font. */
    static constexpr int fontNameCharacters = 128;

    /** Pixels that our decoder decodes for all the pictures inside one drawing: as many as one picture file may have.
        A picture within them is kept, made smaller where the drawing shows it smaller than it is; a drawing whose
        pictures have more is refused. */
    static constexpr std::int64_t decodedPixels = PictureLimits::pixels;

    /** The largest area, in pixels at twice the density, in which the editor draws a content's picture: the space's
        own view. Pictures inside are kept at no more pixels than this needs. */
    static constexpr int largestViewWidth = 2 * 1096;
    static constexpr int largestViewHeight = 2 * 646;

    /** The most that filling the largest view may magnify the drawing's units, and the tallest and widest, in its
        pixels, that a letter may then be; a drawing beyond either is refused. Filling a view with a drawing that is
        squashed flat, or that holds only a squashed letter, would otherwise magnify it without bound, and the
        framework makes a letter's outline at the size that it is drawn, where its renderer reads outside its pixels and
        crashes. Coordinates within `coordinate` bound the scale the other way. */
    static constexpr double magnification = 10'000;
    static constexpr double letterPixels = 4.0 * largestViewHeight;
};
} // namespace ostrel
