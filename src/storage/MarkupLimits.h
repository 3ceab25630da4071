#pragma once

#include <cstddef>

namespace ostrel
{
/** What one XML or JSON document from outside may hold before the framework's parsers see it; a document over any of
    these is refused as a damaged one is.

    The framework's parsers cost more than the size of their input in two places. Each name (an element's, an
    attribute's, a key's) goes into one sorted pool that the whole process shares, so that many different names cost
    the square of their number. And each attribute that the processor's state sets, and each key of a JSON object,
    searches those before it: 100,000 attributes on one element held the message thread for 21 s, 200,000 keys for
    20 s.

    The largest real files hold far less. A preset or the saved state has 28 different names, at most 16 attributes on
    one element ("NonParData"), and values of up to 240 characters for each space whose equaliser was touched (the room
    equalisers, 0.32 MB as written for 1,000 spaces). Drawings from drawing programs have up to 94 different names, 32
    attributes on one element, and values of 13,000 characters; a picture inside is written in a value too. A
    description has at most 15 keys in an object and strings of some 200 characters.
*/
struct MarkupLimits
{
    /** Elements and arrays within one another. Both parsers recurse once for each level. */
    static constexpr int depth = 128;

    /** Attributes of one XML element. Setting 1,000 into the state takes about 6 ms. */
    static constexpr int attributesPerElement = 1'000;

    /** Different names of elements and attributes in one XML document, or different keys in one JSON document. Above
        attributesPerElement, which are all different; 2,000 take about 10 ms. */
    static constexpr int names = 2'000;

    /** Bytes of one attribute's value or of one run of text between tags, as written. Room for a picture of 3 MB
        inside a drawing. */
    static constexpr std::size_t valueBytes = std::size_t{4} << 20;

    /** References (as "&quot;") in one attribute's value, times the value's bytes as written. At each reference the
        parser copies the value read so far once more: a value of 4 MB with 16,000 took 2.6 s. The room equalisers of
        1,000 spaces have 18,000 in 0.32 MB, 5.8e9, which take 70 ms; this bound lets 1,200 spaces through, or a quarter
        of a second. */
    static constexpr std::size_t valueReferenceBytes = std::size_t{1} << 33;

    /** Keys of one JSON object. Parsing 1,000 takes about 4 ms. */
    static constexpr int keysPerObject = 1'000;

    /** Bytes of one JSON string, a key included, as written. */
    static constexpr std::size_t stringBytes = std::size_t{1} << 20;

    /** Entities that a DOCTYPE declares. Drawing programs declare a few for their namespaces, some for each style. */
    static constexpr int entities = 1'000;

    /** Bytes of one entity's text, and of a name in a DOCTYPE's identifiers. A namespace takes some 60. */
    static constexpr std::size_t entityBytes = 4'096;

    /** Bytes that the references to entities may add to a document in all, since each may stand many times. */
    static constexpr std::size_t expansionBytes = std::size_t{4} << 20;
};
} // namespace ostrel
