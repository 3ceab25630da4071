#pragma once

#include <random>
#include <string>

namespace ostrel::test
{
/** Parts of a generated drawing that read small and cost much in what the framework builds of them: a path of many
    arcs used many times, a long value on an element that many uses draw, stops that many gradients copy through
    links, a clipping path used again under transforms of up to a millionfold, text inside a clipping path that many
    shapes use, many clipping paths of one id, and entities of a DOCTYPE that expand into long values. Each fits in
    about 200 KB. Any thread. */
struct CostlyFragment
{
    /** The declarations to put inside a DOCTYPE before the root, or nothing. */
    std::string declarations;

    /** Elements to put inside the root, with "xlink" declared there. */
    std::string elements;
};

/** One fragment of a kind and size that `engine` chooses. */
CostlyFragment makeCostlyFragment(std::mt19937_64& engine);
} // namespace ostrel::test
