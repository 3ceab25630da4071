#pragma once

#include <functional>
#include <string>

namespace ostrel::test
{
/** The texts that `make` gives for 0 to `count` - 1, one after another, with `between` between each two: the large
    inputs of the readers' tests, built in time proportional to their length. */
std::string repeatText(int count, const std::function<std::string(int)>& make, const std::string& between = "");
} // namespace ostrel::test
