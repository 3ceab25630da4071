/*
 * Builds plug-in state strings byte by byte, so that a test can declare a tree size that differs
 * from the tree's real length.
 */
#include "tests/support/WrapperStates.h"

namespace ostrel::test
{
using namespace std::string_literals;

std::string withTrailer(const std::string& processorPart, const std::string& tree, std::uint64_t declaredSize)
{
    auto block = processorPart + std::string(8, '\0') + tree;
    // A size of 300 goes out as 2C 01 and six zero bytes.
    for (int i = 0; i < 8; ++i)
        block += static_cast<char>(declaredSize >> (8 * i));
    return block + "JUCEPrivateData";
}

std::string withTrailer(const std::string& processorPart, const std::string& tree)
{
    return withTrailer(processorPart, tree, tree.size());
}

std::string makeBypassTree(bool bypass)
{
    return "JUCEPrivateData\0"s + "\1\1"s + "Bypass\0"s + "\1\1"s + (bypass ? "\2"s : "\3"s) + "\0"s;
}
} // namespace ostrel::test
