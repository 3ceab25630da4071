#pragma once

#include <cstddef>

namespace ostrel
{
/** What one JSON document from outside may hold; a document over any of these is refused as a damaged one is.

    The reader costs time in proportion to the bytes, and memory in proportion to the values that it keeps: an object
    kept costs some 260 bytes against the 3 that it may take to write, a number 16. So the values kept are bounded
    in all, well above what the product writes itself: the room equalisers of 10,000 spaces, the largest file it
    writes, keep 90,000 objects and arrays and 380,000 other values, and a listing of 1,000 rooms from the backend
    some 60,000 values (read by the backend's client, not here). Keys outside the product's vocabulary are skipped and
   cost nothing kept.
*/
struct JsonLimits
{
    /** Arrays and objects within one another, kept or skipped. The reader holds one frame for each. */
    static constexpr int depth = 128;

    /** Objects and arrays kept in one document. The framework gives an object room for 8 members at once, so that one
        of a single member costs some 260 bytes: at most some 65 MB of them. */
    static constexpr std::size_t containers = 250'000;

    /** Values kept in one document, objects and arrays included: at most 32 MB beside the strings' bytes, and as much
        again while an array grows. */
    static constexpr std::size_t values = 2'000'000;

    /** Bytes of one string, a key included, as written. */
    static constexpr std::size_t stringBytes = std::size_t{1} << 20;
};
} // namespace ostrel
