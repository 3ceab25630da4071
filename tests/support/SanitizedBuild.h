#pragma once

#include <cstddef>
#include <vector>

namespace ostrel::test
{

/** Whether this build runs under a sanitizer, which makes the product's signal path ten to a hundred times slower. */
inline constexpr bool isSanitizedBuild = AMBIREX_SANITIZED != 0;

/** The rows of a table that repeats one path at other values: all of them in the optimised build, which checks the
    results; under a sanitizer, which looks for faults of memory and threads that a few rows reach as well as all, every
    `stride`-th row from the first.
*/
template <typename Row>
std::vector<Row> takeRowsForThisBuild(const std::vector<Row>& rows, std::size_t stride)
{
    if (!isSanitizedBuild)
        return rows;

    std::vector<Row> taken;
    for (std::size_t i = 0; i < rows.size(); i += stride)
        taken.push_back(rows[i]);
    return taken;
}

} // namespace ostrel::test
