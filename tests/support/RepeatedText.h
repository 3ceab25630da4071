#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ostrel::test
{
/** The texts that `make` gives for 0 to `count` - 1, one after another, with `between` between each two: the large
    inputs of the readers' tests, built in time proportional to their length. */
std::string repeatText(int count, const std::function<std::string(int)>& make, const std::string& between = "");

/** The piece `count` times over, built by doubling: a few copies of the whole, which a sanitizer does not slow down as
    it slows a loop over millions of pieces. */
std::string repeatPiece(std::size_t count, std::string_view piece);
} // namespace ostrel::test
