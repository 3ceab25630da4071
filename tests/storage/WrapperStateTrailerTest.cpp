/*
 * Runs findWrapperStateTrailer over a table of blocks and compares how many leading bytes go to
 * the processor and which bytes make up the private tree. A block without a sound trailer goes to
 * the processor whole and gives an empty tree.
 */
#include "storage/WrapperStateTrailer.h"
#include "tests/support/WrapperStates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace ostrel
{
namespace
{
std::span<const std::byte> asBytes(const std::string& text)
{
    return std::as_bytes(std::span(text));
}

using test::withTrailer;

/** Stands for all the block's bytes. */
constexpr auto wholeBlock = std::numeric_limits<std::size_t>::max();

// The hosted plug-in's tests show that no state harms it and what restores its bypass. What the processor is handed
// they cannot see, since it ignores that.
TEST(WrapperStateTrailer, GivesTheProcessorWhatComesBeforeASoundTrailerAndAllOfAnyOtherBlock)
{
    struct Row
    {
        const char* what;
        std::string block;
        std::size_t processorBytes;
        std::string tree;
    };

    const std::string state = "<state/>";
    // With the 8-byte state a full block has 43 bytes: state 8, zeros 8, tree 4, size 8 and
    // closing text 15. The tree ends at byte 20, so a size of 3 leaves 20 - 3 - 8 = 9 bytes for
    // the processor, 12 leaves 0 and 13 no longer fits. The largest size plus 8 wraps round to 7,
    // which a check of that sum would let through.
    const std::vector<Row> rows{
        {"a state and its trailer", withTrailer(state, "tree", 4), state.size(), "tree"},
        {"a trailer alone", withTrailer("", "tree", 4), 0, "tree"},
        {"an empty tree", withTrailer(state, "", 0), state.size(), ""},
        {"a size one byte too small", withTrailer(state, "tree", 3), state.size() + 1, "ree"},
        {"a size that leaves the state in the place of the zeros", withTrailer(state, "tree", 4 + 8), 0,
         std::string(8, '\0') + "tree"},
        {"a size one byte larger than that", withTrailer(state, "tree", 4 + 8 + 1), wholeBlock, ""},
        {"a size that wraps round", withTrailer(state, "tree", ~std::uint64_t{0}), wholeBlock, ""},
        {"a trailer cut short by a byte", withTrailer(state, "tree", 4).substr(0, 42), wholeBlock, ""},
        {"no trailer", state, wholeBlock, ""},
        {"the text alone", "JUCEPrivateData", wholeBlock, ""},
        {"an empty block", "", wholeBlock, ""},
    };

    for (const auto& [what, block, processorBytes, tree] : rows)
    {
        const auto found = findWrapperStateTrailer(asBytes(block));
        EXPECT_EQ(found.processorBytes, processorBytes == wholeBlock ? block.size() : processorBytes) << what;
        // The length is passed along because a tree may begin with zero bytes, as one row's does.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(found.privateTree.data()), found.privateTree.size()), tree)
            << what;
    }
}

} // namespace
} // namespace ostrel
