#pragma once

#include <cstddef>

namespace ostrel
{
/** What one JSON document from outside may hold before the framework's parser sees it; a document over any of these is
    refused as a damaged one is.

    The framework's parser costs more than the size of its input in two places. Each key goes into one sorted pool that
    the whole process shares, so that many different keys cost the square of their number. And each key of an object
    searches those before it: 200,000 keys held the message thread for 20 s.

    The largest real files hold far less. A description has at most 15 keys in an object and strings of some 200
    characters.
*/
struct MarkupLimits
{
    /** Arrays and objects within one another. The parser recurses once for each level. */
    static constexpr int depth = 128;

    /** Keys of one JSON object. Parsing 1,000 takes about 4 ms. */
    static constexpr int keysPerObject = 1'000;

    /** Different keys in one document. Above keysPerObject, which are all different; 2,000 take about 10 ms. */
    static constexpr int names = 2'000;

    /** Bytes of one JSON string, a key included, as written. */
    static constexpr std::size_t stringBytes = std::size_t{1} << 20;
};
} // namespace ostrel
