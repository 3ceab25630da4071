#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <random>
#include <string>

namespace ostrel::test
{
/** Drawings made of everything that the framework's SVG parser reads, as a hostile sender would put it together.

    Elements, attributes and style properties come from the parser's own vocabulary, with and without prefixes, declared
    or not, beside some that it does not know. Ids repeat and are referenced from uses, links, fills, strokes, clipping
    paths and gradients' stops; numbers are huge, tiny, not finite, in units and percentages, or lists of thousands;
    transforms are singular, flipped, sheared and squashed, or lists of thousands of steps; nested drawings come with
   and without sizes and view boxes; style sheets, classes and style lists carry values that many elements inherit;
   there are texts with their runs, gradients with their stops, and pictures, inside and linked. Each drawing stays
   within tens of kilobytes, and its cost lies in what its references and inheritance make of it: runs of copies that
   refer to one another, deep nesting, and long values on a group of many. One in five holds besides a part that reads
   small and costs much in what the framework builds of it (`CostlyFragment`).

    The same seed gives the same drawing. Any thread; one instance to a thread.
*/
class DrawingGenerator
{
public:
    explicit DrawingGenerator(std::uint64_t seed) : engine(seed) {}

    /** The text of one drawing file, of a few hundred bytes to about 60 KB, and up to about 200 KB more with a costly
        part. */
    std::string makeDrawing();

private:
    std::mt19937_64 engine;
};

/** Writes the pictures that generated drawings link to by name into the folder of the drawing: a PNG, a JPEG and a GIF
    of a few pixels, and a text that calls itself a PNG. */
void writeLinkedPictures(const juce::File& folder);
} // namespace ostrel::test
