/*
 * Builds damaged copies of valid inputs and passes them to a reader, which must neither let an
 * exception escape nor ask for too large a block. `runMutations` gives each case a fresh
 * `Mutator`, which picks a seed input, changes it and then serves the optional `finish` step. All
 * random choices go through `pick` on that one engine, so adding or reordering a draw changes what
 * an existing seed produces.
 */
#include "tests/fuzz/Mutator.h"

#include "tests/support/AllocationCounter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace ostrel::test
{
namespace
{
/** Words that sit at the edges of the ranges that readers check. */
constexpr std::array<std::uint32_t, 14> edgeWords{
    0, 1, 2, 3, 0x7f, 0x80, 0xff, 0x100, 0xffff, 0x10000, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};

std::uint64_t readNumber(const char* name, std::uint64_t fallback)
{
    // Unset and empty both give the fallback, but text that does not start with a number reads as
    // 0.
    const auto text = juce::SystemStats::getEnvironmentVariable(name, {});
    return text.isEmpty() ? fallback : static_cast<std::uint64_t>(text.getLargeIntValue());
}
} // namespace

std::size_t Mutator::pick(std::size_t count)
{
    // The distribution includes both ends, hence `count - 1`, which for a count of 0 would wrap
    // round to the largest value.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
}

std::string Mutator::mutate(std::string bytes)
{
    for (auto changes = 1 + pick(4); changes > 0; --changes)
        changeOnce(bytes);

    return bytes;
}

void Mutator::changeOnce(std::string& bytes)
{
    const auto randomByte = [this] { return static_cast<char>(pick(256)); };

    // A cut can leave nothing for the next change. Refilling with 1 to 16 bytes lets the cases
    // below rely on at least one byte.
    if (bytes.empty())
    {
        bytes.assign(1 + pick(16), '\0');
        std::generate(bytes.begin(), bytes.end(), randomByte);
        return;
    }

    const auto size = bytes.size();
    const auto position = pick(size);

    switch (pick(8))
    {
        case 0: // One bit.
            bytes[position] = static_cast<char>(bytes[position] ^ (1 << pick(8)));
            break;

        case 1: // One byte, to anything.
            bytes[position] = randomByte();
            break;

        case 2: // A word at the edge of a range, in either byte order.
        {
            auto word = edgeWords[pick(edgeWords.size())];
            word = pick(2) == 0 ? word : juce::ByteOrder::swap(word);
            // With 10 bytes the word starts at 0 to 6 and fits whole. With 3 it starts at 0 and
            // only three of its bytes are copied.
            const auto at = pick(size >= 4 ? size - 3 : 1);
            std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(4, size - at));
            break;
        }

        case 3: // Cut short.
            bytes.resize(pick(size));
            break;

        case 4: // Random bytes inserted.
        {
            std::string inserted(1 + pick(8), '\0');
            std::generate(inserted.begin(), inserted.end(), randomByte);
            bytes.insert(position, inserted);
            break;
        }

        case 5: // A piece repeated, up to many times, as nesting would be.
        {
            // The length stays within the input: at position 95 of 100 bytes it is 1 to 5.
            const auto piece = bytes.substr(position, 1 + pick(std::min<std::size_t>(64, size - position)));
            // One more than the size, so that the piece can also go after the last byte.
            const auto at = pick(size + 1);
            // One time in four the piece goes in 1 to 2000 times, adding at most 64 * 2000 =
            // 128000 bytes.
            for (auto times = pick(4) == 0 ? 1 + pick(2000) : 1; times > 0; --times)
                bytes.insert(at, piece);
            break;
        }

        case 6: // A piece dropped.
            bytes.erase(position, 1 + pick(std::min<std::size_t>(64, size - position)));
            break;

        default: // A piece copied over another.
        {
            const auto length = 1 + pick(std::min<std::size_t>(32, size - position));
            const auto to = pick(size - length + 1);
            // `substr` makes a copy first, so the two ranges may overlap, and equal lengths keep
            // the size unchanged.
            bytes.replace(to, length, bytes.substr(position, length));
            break;
        }
    }
}

int getMutationCount()
{
    return static_cast<int>(readNumber("AMBIREX_MUTATIONS", 200));
}

void runMutations(const MutationRun& run)
{
    // Without a seed, `pick` would return 0 and index an empty vector.
    ASSERT_FALSE(run.seeds.empty()) << run.reader;
    const auto firstSeed = readNumber("AMBIREX_MUTATION_SEED", 1);
    const auto keepFolder = juce::SystemStats::getEnvironmentVariable("AMBIREX_MUTATION_KEEP", {});
    const auto keptInput = juce::File(keepFolder).getChildFile(run.reader + ".bin");

    for (int index = 0; index < getMutationCount(); ++index)
    {
        // Seed 1 starts at 1000003 and seed 2 at 2000006, so neighbouring seeds share no case
        // below 1000003 cases a run.
        const auto caseSeed = firstSeed * 1000003 + static_cast<std::uint64_t>(index);
        SCOPED_TRACE(run.reader + ": case " + std::to_string(index) + " of seed " + std::to_string(firstSeed));

        Mutator mutator(caseSeed);
        auto bytes = mutator.mutate(run.seeds[mutator.pick(run.seeds.size())]);
        if (run.finish)
            bytes = run.finish(std::move(bytes), mutator);

        if (keepFolder.isNotEmpty())
            keptInput.replaceWithData(bytes.data(), bytes.size());

        const AllocationCounter allocations;

        try
        {
            run.read(bytes);
        }
        catch (const std::exception& error)
        {
            // This failure is not fatal, so the remaining cases still run, whereas a block over
            // the limit ends the run at once.
            ADD_FAILURE() << "escaped: " << error.what();
        }

        ASSERT_LE(allocations.getLargestRequest(), run.largestRequest);

        // A fatal failure inside `read` returns only from there. Stopping here leaves the kept
        // file holding the input that failed.
        if (testing::Test::HasFatalFailure())
            return;
    }
}
} // namespace ostrel::test
