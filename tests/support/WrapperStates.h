#pragma once

#include <cstdint>
#include <string>

namespace ostrel::test
{
/** The state with the end that the framework's VST3 wrapper appends to it: eight zero bytes, the wrapper's private
    tree, the tree's size as the state declares it, lowest byte first, and the text "JUCEPrivateData". In a string, for
    its literals with zeros in them. */
std::string withTrailer(const std::string& processorPart, const std::string& tree, std::uint64_t declaredSize);

/** The same, with the tree's true size. */
std::string withTrailer(const std::string& processorPart, const std::string& tree);

/** The private tree that the wrapper writes, in the framework's format: the type, one property, no children. A count
    is a byte of length and then that many bytes, and a value is its length, a type and what follows. */
std::string makeBypassTree(bool bypass);
} // namespace ostrel::test
