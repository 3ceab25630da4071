/*
 * Writes random pieces of SVG text whose cost lies in how often one part refers to another. One
 * draw from the caller's engine picks a kind of fragment, and more draws from the same engine pick
 * its counts and variants. Each kind puts a definition ahead of the many elements that name it by
 * id or entity, so both sides must keep the same name. The engine is the only state, and it moves
 * on with every fragment.
 */
#include "tests/images/CostlyFragments.h"

#include "tests/support/RepeatedText.h"

#include <cmath>
#include <functional>
#include <vector>

namespace ostrel::test
{
namespace
{
class FragmentMaker
{
public:
    explicit FragmentMaker(std::mt19937_64& randomEngine) : engine(randomEngine) {}

    CostlyFragment make()
    {
        // The list only wraps the calls: the one picked runs, and the rest draw nothing from the
        // engine. Adding or reordering entries changes which fragment a given engine state leads
        // to.
        const std::vector<std::function<CostlyFragment()>> kinds{
            [this] { return usedArcs(); },        [this] { return usedLongValue(); },  [this] { return copiedStops(); },
            [this] { return stoplessLookUps(); }, [this] { return reusedClip(); },     [this] { return textInClip(); },
            [this] { return clipsOfOneId(); },    [this] { return expandedEntity(); },
        };
        return kinds[pick(kinds.size())]();
    }

private:
    // Both ends of the distribution are inclusive, hence the minus one. `count` must be at least
    // 1, since zero would wrap round to the largest size.
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine); }

    /** A count between `least` and `most`, as often tens as thousands, and half of the time within the tenth below
        `most`, where the costs lie. */
    int count(int least, int most)
    {
        // For 10 to 4,000 the lower end is either 10 or 400. `least` must be above zero, because
        // its logarithm is taken below.
        const auto low = chance(0.5) ? std::max(double(least), most / 10.0) : double(least);
        // Uniform in the logarithm, so that each tenfold range above `low` is equally likely. The
        // added half lets the cut to an integer reach `most` itself: 4,000.5 still becomes 4,000.
        return static_cast<int>(
            std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(double(most) + 0.5))(engine)));
    }

    static std::string uses(int times, const std::string& id)
    {
        return repeatText(times, [&](int) { return "<use xlink:href=\"#" + id + "\"/>"; });
    }

    /** A shape of `times` copies that each take their clip from `id`, side by side or all in one place. */
    std::string clippedSquares(int times, const std::string& id, const std::string& transform = {})
    {
        // Drawn once for the whole run, so the squares are either all spread or all stacked.
        const auto apart = chance(0.5);
        return repeatText(times,
                          [&](int i)
                          {
                              // Runs 0, 3, 6 up to 117 and starts again at the 41st square. At 40
                              // wide, neighbours overlap in either case.
                              const auto at = apart ? std::to_string(i % 40 * 3) : std::string("0");
                              return "<rect x=\"" + at + "\" width=\"40\" height=\"40\" clip-path=\"url(#" + id + ")\""
                                     + (transform.empty() ? "" : " transform=\"" + transform + "\"") + "/>";
                          });
    }

    static std::string arcs(int number)
    {
        // Even arcs go to 10 30 and odd ones step back by 10 to the start, so a longer path grows
        // in segments and not in extent.
        return "M0 30"
               + repeatText(number, [](int i) { return i % 2 == 0 ? " A5 5 0 0 1 10 30" : " a5 5 0 1 0 -10 0"; });
    }

    CostlyFragment usedArcs()
    {
        return {{},
                "<defs><path id=\"arcs\" fill=\"none\" stroke=\"black\" d=\"" + arcs(count(10, 4'000)) + "\"/></defs>"
                    + uses(count(1, 3'000), "arcs")};
    }

    CostlyFragment usedLongValue()
    {
        const auto length = count(100, 40'000);

        // The spaces follow the digit inside the attribute, so the numbers remain 1 and 5 however
        // long their text is.
        if (chance(0.5))
            return {{},
                    "<defs><rect id=\"long\" x=\"1" + std::string(size_t(length), ' ') + "\" width=\"5"
                        + std::string(size_t(length), ' ') + "\" height=\"5\"/></defs>"
                        + uses(count(1, 3'000), "long")};

        // Each number takes two characters, so half of `length` numbers fill `length` characters.
        // The first six are 1 0 0 1 0 0, the identity matrix.
        return {{},
                "<defs><text id=\"long\" y=\"20\" transform=\"matrix("
                    + repeatText(length / 2, [](int i) { return i % 3 == 0 ? "1 " : "0 "; }) + ")\">W</text></defs>"
                    + uses(count(1, 3'000), "long")};
    }

    CostlyFragment copiedStops()
    {
        // The same depth opens and closes the groups, which keeps the markup balanced.
        const auto depth = chance(0.5) ? 0 : count(1, 62);
        // Kept in a variable because the links l0, l1 and so on must match the fills below. At the
        // most, 1,500 gradients link to 300 stops, which makes 450,000 if each copies them.
        const auto gradients = count(1, 1'500);
        return {
            {},
            "<defs>" + repeatText(depth, [](int) { return "<g>"; }) + "<linearGradient id=\"held\">"
                + repeatText(count(1, 300), [](int i)
                             { return "<stop offset=\"" + std::to_string(i % 100) + "%\" stop-color=\"#0a0\"/>"; })
                + "</linearGradient>" + repeatText(depth, [](int) { return "</g>"; })
                + repeatText(gradients, [](int i)
                             { return "<linearGradient id=\"l" + std::to_string(i) + "\" xlink:href=\"#held\"/>"; })
                + "</defs>"
                + repeatText(gradients, [](int i)
                             { return "<rect width=\"9\" height=\"9\" fill=\"url(#l" + std::to_string(i) + ")\"/>"; })};
    }

    CostlyFragment stoplessLookUps()
    {
        // The groups carry the gradient's id and stand before it, so a search in document order
        // meets them first.
        return {{},
                "<defs>" + repeatText(count(1, 3'000), [](int) { return "<g id=\"empty\"/>"; })
                    + "<linearGradient id=\"empty\"/></defs>"
                    + repeatText(count(1, 1'500),
                                 [](int) { return "<rect width=\"9\" height=\"9\" fill=\"url(#empty)\"/>"; })};
    }

    CostlyFragment reusedClip()
    {
        const auto stroked = chance(0.5);
        const auto outline =
            chance(0.5) ? "<circle cx=\"20\" cy=\"20\" r=\"20\"" : "<path d=\"" + arcs(count(1, 400)) + "\"";
        // One of seven powers of ten, from 1 to 1,000,000.
        const auto scale = std::pow(10.0, double(pick(7)));
        // The first square uses the clip without a transform, and the rest use the same clip under
        // the scale.
        return {{},
                "<clipPath id=\"reused\">" + outline
                    + (stroked ? " fill=\"none\" stroke=\"black\" stroke-width=\"3\"" : "") + "/></clipPath>"
                    + clippedSquares(1, "reused")
                    + clippedSquares(count(1, 1'500), "reused", "scale(" + std::to_string(scale) + ")")};
    }

    CostlyFragment textInClip()
    {
        return {{},
                "<clipPath id=\"letters\"><text y=\"20\" font-size=\"6\">" + std::string(size_t(count(1, 12'000)), 'W')
                    + "</text></clipPath>" + clippedSquares(count(1, 1'000), "letters")};
    }

    CostlyFragment clipsOfOneId()
    {
        return {{},
                repeatText(count(1, 8'000), [](int) { return "<clipPath id=\"same\"/>"; })
                    + clippedSquares(count(1, 2'000), "same")};
    }

    /** An entity of a long list, declared through a few levels of entities that each repeat the one below, drawn by
        many elements' values. */
    CostlyFragment expandedEntity()
    {
        // Each seed must still be valid where its element puts `&long;`: matrix numbers, blanks
        // after a digit, or path steps. The character references stand for "1" and a space, so
        // those seeds need decoding as well.
        static const std::vector<std::pair<const char*, const char*>> seeds{
            {"0 ", "<text y=\"20\" transform=\"matrix(&long;)\">W</text>"},
            {"  ", "<rect x=\"1&long;\" width=\"5&long;\" height=\"5\"/>"},
            {" L&#49; 2", "<path fill=\"none\" stroke=\"black\" d=\"M0 0&long;\"/>"},
            {"&#32;", "<rect x=\"1&long;\" width=\"5\" height=\"5\"/>"},
        };
        const auto& [seed, user] = seeds[pick(seeds.size())];
        std::string declarations = "<!ENTITY e0 \"" + repeatText(count(1, 100), [&](int) { return seed; }) + "\">";
        const auto levels = 1 + static_cast<int>(pick(3));

        // Each level multiplies the one below. Ten seeds under two levels of 20 give 10 * 20 * 20
        // = 4,000 copies from a short text.
        for (int level = 1; level <= levels; ++level)
            declarations += "<!ENTITY e" + std::to_string(level) + " \""
                            + repeatText(count(2, 100), [&](int) { return "&e" + std::to_string(level - 1) + ";"; })
                            + "\">";

        // Gives the top level a fixed name, so that the elements can refer to it whatever the
        // number of levels.
        declarations += "<!ENTITY long \"&e" + std::to_string(levels) + ";\">";
        return {declarations, repeatText(count(1, 2'000), [&](int) { return std::string(user); })};
    }

    // Held by reference, so the engine must outlive the maker and its state carries over to the
    // caller's next fragment.
    std::mt19937_64& engine;
};
} // namespace

CostlyFragment makeCostlyFragment(std::mt19937_64& engine)
{
    return FragmentMaker(engine).make();
}
} // namespace ostrel::test
