#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ostrel::test
{
/** Damages copies of valid inputs as a careless disk, a broken transfer or a hostile sender would: flipped bits,
    changed bytes and words, cuts, insertions, and pieces repeated or dropped. The same seed gives the same damage. */
class Mutator
{
public:
    explicit Mutator(std::uint64_t seed) : engine(seed) {}

    /** One to four changes of the original, which may grow or shrink. */
    std::string mutate(std::string bytes);

    /** A number from 0 to `count` - 1. */
    std::size_t pick(std::size_t count);

private:
    void changeOnce(std::string& bytes);

    std::mt19937_64 engine;
};

/** The cases to run for each reader: `AMBIREX_MUTATIONS`, 200 when unset. */
int getMutationCount();

/** One reader's run: the seeds, and what happens to each damaged copy. */
struct MutationRun
{
    /** Names the reader in messages and in the file that keeps the input of the case at work. */
    std::string reader;
    std::vector<std::string> seeds;

    /** Gives the last say on a mutated copy, as a render block's CRC is made good again. */
    std::function<std::string(std::string, Mutator&)> finish;

    /** Reads a case. Fails the test as it sees fit; an exception escaping from it fails the case. */
    std::function<void(const std::string&)> read;

    /** The largest block that a case may ask for, in bytes. The default is far more than the small seeds need, and far
        less than a length word taken for a size. */
    std::size_t largestRequest = 64 << 20;
};

/** Runs `getMutationCount()` cases, each from a seed of its own that `AMBIREX_MUTATION_SEED` shifts, and fails the test
    for any case that throws or asks for a larger block than the run allows. With `AMBIREX_MUTATION_KEEP` naming a
   folder, each case's input is written there before it is read, so that the one that brought a crash remains. */
void runMutations(const MutationRun& run);
} // namespace ostrel::test
