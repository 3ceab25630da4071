#pragma once

#include <cstdint>

namespace ostrel
{
/** What one drawing from outside may hold and cost, counted as the framework's parser follows its references. A tile's
    drawing holds a few hundred elements and one or two pictures; these leave room for several times more, and keep
    reading and drawing any one drawing at a tile's size within about a tenth of a second and 64 MB (see the editor's
    benchmarks). */
struct DrawingLimits
{
    /** Elements and runs of text in the file; a file with more is refused. */
    static constexpr int elements = 10'000;

    /** Elements parsed, each time a reference brings one in again. Each costs the parser and the drawing about 15 µs,
        and the children of one group a little more for each one beside them. */
    static constexpr double parsedElements = 2'000;

    /** Characters of path data and point lists parsed, each time a reference brings one in again. */
    static constexpr double pathCharacters = 200'000;

    /** Bytes of a drawing's file; a larger one is refused before it is read. */
    static constexpr std::int64_t fileBytes = std::int64_t{8} << 20;

    /** Elements visited while the parser looks for the targets of references: it walks the file from its start. */
    static constexpr double searchSteps = 1'000'000;

    /** References followed within one another, as a path used by a path used by a clipping path. */
    static constexpr int referenceDepth = 16;

    /** The largest coordinate, in the drawing's own units, that any element may reach after its transforms. Beyond it
        the framework's integer bounds and edge tables overflow. */
    static constexpr double coordinate = 1.0e6;

    /** Colour stops of one gradient; those beyond are dropped. The parser inserts each stop into a sorted list. */
    static constexpr int stopsPerGradient = 256;

    /** Characters of text in the whole drawing; runs beyond are dropped. */
    static constexpr int textCharacters = 10'000;

    /** Pixels of one picture inside the drawing, as it decodes and as it is kept; a larger picture is dropped. Each
        pixel costs about 0.12 µs: decoded, written again as a PNG, and read back by the parser. A tile at twice the
        density has 50,000. */
    static constexpr std::int64_t picturePixels = std::int64_t{1} << 19;

    /** Pixels of all pictures, each time a reference brings one in again. */
    static constexpr double drawingPixels = 1 << 19;

    /** Characters of all style sheets; a drawing with more is refused. Reading 100,000 takes about 10 ms. */
    static constexpr int styleCharacters = 100'000;

    /** Dashes of all dashed strokes, each counted once for every length of its pattern; strokes beyond stay solid. */
    static constexpr double dashes = 100'000;
};
} // namespace ostrel
