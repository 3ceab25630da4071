#pragma once

#include <cstddef>

namespace ostrel
{
/** What one XML document from outside may hold in all; a document over any of these is refused as a damaged one is.

    Expat reads in one pass, each reference decoded once, so that its time follows the document's bytes, and the tree
    keeps only the names of the file's kind. These bounds make the tree's memory follow the bytes too, whatever the
    document repeats. Each sits well above what the product itself writes for a library of 10,000 spaces: the state
    with every space's equaliser touched holds 14 elements, 38 attributes and 157,508 references in 2.8 MB, and a
    preset of it one element and one attribute more; favourites of 10,000 hold 10,001 elements and 20,000 attributes
    in 0.7 MB, with 50,000 references where each name needs five.
*/
struct XmlBounds
{
    /** Bytes of the text, as UTF-8: above the 32 MB that a file may have, for a host's block. */
    static constexpr std::size_t bytes = std::size_t{40} << 20;

    /** Elements, skipped ones included. A drawing may keep 50,000 at most. */
    static constexpr std::size_t elements = 100'000;

    /** Attributes of all the elements, skipped ones included. */
    static constexpr std::size_t attributes = 400'000;

    /** References to characters and entities, counted as the '&' that begin them. */
    static constexpr std::size_t references = 2'000'000;

    /** Elements within one another. The tree and the readers of drawings recurse once for each level. */
    static constexpr int depth = 128;

    /** Entities that a DOCTYPE declares. Drawing programs declare a few for their namespaces, some for each style. */
    static constexpr int entities = 1'000;

    /** Bytes of one entity's text. A namespace takes some 60. */
    static constexpr std::size_t entityBytes = 4'096;

    /** Bytes that a document may grow to with its entities written out, before expat refuses a document that grows
        more than twice its size through them. */
    static constexpr std::size_t expansionBytes = std::size_t{4} << 20;
    static constexpr float expansionFactor = 2.0f;
};
} // namespace ostrel
