#pragma once

#include "images/ImageHeader.h"

#include <cstdint>

namespace ostrel
{
/** What one drawing from outside may hold and cost, counted in what our code writes for the framework's parser. A
    tile's drawing holds a few hundred elements and one or two pictures, a logo or a grid some thousands; these leave
    room for more, and keep reading and drawing any one drawing at a tile's size within about a second and 64 MB (see
    the images' benchmarks). A drawing beyond one of them is refused whole where it says so. */
struct DrawingLimits
{
    /** Elements and runs of text in the file; a file with more is refused. A logo of 3,700 paths or a grid of 3,600
        squares holds about 4,000. */
    static constexpr int elements = 50'000;

    /** Elements written for the parser, each time that it parses one: a use and every element inside a clipping path,
        for each element that it clips. Each costs the parser and the drawing about 15 µs. A drawing with more is
        refused. */
    static constexpr double parsedElements = 50'000;

    /** What one picture inside counts against `parsedElements`: filling a tile with its pixels costs about 0.25 ms. */
    static constexpr double elementsPerPicture = 16;

    /** Characters of path data, each time that the parser parses them, counted in the source's own characters, or a
        quarter of those written where they are longer: the exact numbers that we write take about four times an
        editor's short ones, and the parser's arcs more. A drawing with more is refused. An icon sheet of 75 icons
        holds about 51,000. */
    static constexpr double pathCharacters = 1'000'000;

    /** Bytes of a drawing's file; a larger one is refused before it is read. */
    static constexpr std::int64_t fileBytes = std::int64_t{8} << 20;

    /** The work of fitting groups to what they hold, in the squares of the elements of each group: the parser fits a
        group's bounds to all that it holds again as each element is added. A group of 12,000 takes about 0.6 s; a
        drawing with more is refused. */
    static constexpr double groupFitting = 150e6;

    /** Look-ups of an id in all: one for every use and every element that a clipping path clips, and one for each
        element of the id that the search for a clipping path looks at, once for each view box; a drawing with more is
        refused. */
    static constexpr double referenceLookUps = 200'000;

    /** Uses within one another, as a use of a use of a path; a deeper one draws nothing. */
    static constexpr int referenceDepth = 16;

    /** Elements within one another; a drawing with more is refused. */
    static constexpr int nesting = 64;

    /** The largest number, in the drawing's own units, that any value or coordinate may have, after the transforms
        above it; an element beyond is left out. Beyond it the framework's integer bounds and edge tables overflow. */
    static constexpr double coordinate = 1.0e6;

    /** Steps of one transform list, and lengths of one dash pattern; a longer one leaves its element out, and a longer
        pattern draws the stroke solid. */
    static constexpr int transformSteps = 64;
    static constexpr int dashLengths = 64;

    /** Characters of a style property's value; a longer one reads as empty. */
    static constexpr int valueCharacters = 1'024;

    /** Characters of a font's name; a longer one is the default font. */
    static constexpr int fontNameCharacters = 128;

    /** Colour stops of one gradient, and stops read in all, once for each paint that refers to a gradient: the parser
        inserts each stop into a sorted list. A drawing over either is refused. */
    static constexpr int stopsPerGradient = 256;
    static constexpr double stopReads = 50'000;

    /** Characters of text in the whole drawing; a drawing with more is refused. */
    static constexpr int textCharacters = 10'000;

    /** Pixels decoded for all the pictures inside one drawing: as many as one picture file may have. A picture within
        them is kept, made smaller where the drawing shows it smaller than it is; a drawing whose pictures have more
        is refused. */
    static constexpr std::int64_t decodedPixels = PictureLimits::pixels;

    /** The largest area, in pixels at twice the density, in which the editor draws a content's picture: the space's
        own view. Pictures inside are kept at no more pixels than this needs. */
    static constexpr int largestViewWidth = 2 * 1096;
    static constexpr int largestViewHeight = 2 * 646;

    /** The most that filling the largest view may magnify the drawing's units, and the tallest and widest, in its
        pixels, that a letter may then be; a drawing beyond either is refused. Filling a view with a drawing that is
        squashed flat, or that holds only a squashed letter, would otherwise magnify it without bound, and the
        framework makes a letter's outline at the size that it is drawn. Coordinates within `coordinate` bound the
        scale the other way. */
    static constexpr double magnification = 10'000;
    static constexpr double letterPixels = 4.0 * largestViewHeight;

    /** Characters of all style sheets; a drawing with more is refused. Reading 100,000 takes about 10 ms. */
    static constexpr int styleCharacters = 100'000;

    /** Bytes of one edge table, in which the renderer fills an outline or a clipping path in a view where the product
        draws the drawing: as many rows as the view is tall, each as wide as the most crowded. Growing one costs as
        much again while the old one is copied. A drawing that would need more is refused. A stroked path of lines
        at the edge of `pathCharacters`, crossing the drawing to and fro, needs about 25 MB in the largest view, where
        the renderer draws it in 0.42 s and 99 MB; this leaves it room. */
    static constexpr std::int64_t edgeTableBytes = std::int64_t{48} << 20;

    /** How many times over the shapes and pictures of one drawing may fill a view where the product draws it, counted
        in the bounds of each outline, picture and text: filling a tile's worth takes about 0.1 ms, and the largest
        view's about 1 ms. A drawing beyond it is refused. */
    static constexpr double paintedViews = 64;

    /** Lines of all stroked paths, flattened as the framework flattens a path that it strokes, in the drawing's units;
        a drawing with more is refused. Each costs about 40 bytes of outline, held while the drawing lives. */
    static constexpr double strokedLines = 100'000;

    /** Dashes of all dashed strokes, each counted once for every length of its pattern; a drawing with more is
        refused. */
    static constexpr double dashes = 100'000;

    /** What the framework's parser may build of the text that our code wrote, counted there (`ParserWork`): elements,
        each time that it parses one, a clipping path's once for each element that it clips; points of path data, and
        lines of stroked outlines, at each of those parses; stops held and copied into each paint that refers to
        their gradient; letters inside clipping paths, once for each element clipped, since their outlines are made at
        each paint; and elements walked past while ids are looked up, which the parser does from the top of the
        document for each reference. A drawing over any is refused. At the edge of the clipping paths' bounds, reading,
        parsing and drawing a drawing in the largest view takes at most 0.15 s and 23 MB (see the images'
        benchmarks). */
    static constexpr double builtElements = 50'000;
    static constexpr double builtPathPoints = 1'000'000;
    static constexpr double builtStrokedLines = 200'000;
    static constexpr double builtStops = 100'000;
    static constexpr double lettersInClips = 4'000;
    static constexpr double lookUpSteps = 10'000'000;

    /** Lines that the renderer flattens in one view where the product draws the drawing, over all its outlines,
        strokes and clipping paths at each use, each under its own transform: about 25 ns each. A drawing over it in
        any view is refused. */
    static constexpr double flattenedLines = 4'000'000;
};
} // namespace ostrel
