#include "tests/images/DrawingGenerator.h"

#include "tests/images/CostlyFragments.h"
#include "tests/images/DrawingVocabulary.h"

#include "tests/content/items/TinyItems.h"
#include "tests/support/SanitizedBuild.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace ostrel::test
{
namespace
{
// The words that drawings are composed of.
using svgwords::Attribute;
using svgwords::classNames;
using svgwords::colourNames;
using svgwords::commonAttributes;
using svgwords::Content;
using svgwords::edgeNumbers;
using svgwords::edgeTransforms;
using svgwords::Element;
using svgwords::elementKinds;
using svgwords::escape;
using svgwords::findKind;
using svgwords::getPictureLinks;
using svgwords::idNames;
using svgwords::linkSpace;
using svgwords::pathCommands;
using svgwords::repeatedSteps;
using svgwords::styleProperties;
using svgwords::svgSpace;
using svgwords::transformSteps;
using svgwords::units;
using svgwords::Value;

/** Copies of a template, with the index of each copy and of the next one in place of the marks that ids and links
    carry, so that copies can refer to themselves, to the next in a chain, or all to the first. */
constexpr char thisCopy = '\x01', nextCopy = '\x02';

std::string numberCopy(const std::string& text, int index)
{
    std::string numbered;

    for (const auto character : text)
    {
        if (character == thisCopy)
            numbered += std::to_string(index);
        else if (character == nextCopy)
            numbered += std::to_string(index + 1);
        else
            numbered += character;
    }

    return numbered;
}

/** How often one drawing takes each kind of trouble. Each drawing draws its own, so that some are nearly plain and
    draw what they hold, and others are wild throughout. */
struct Rates
{
    double edges, prefixes, longValues, runs, towers, ids;
};

/** One drawing's composition: its rates, the bytes and elements that are left, and the ids that it uses. */
class Composition
{
public:
    explicit Composition(std::mt19937_64& randomEngine) : engine(randomEngine)
    {
        rates = {choose(std::vector{0.0, 0.005, 0.03, 0.25}), choose(std::vector{0.0, 0.1, 0.4}),
                 choose(std::vector{0.0, 0.02, 0.1}),         choose(std::vector{0.05, 0.2, 0.4}),
                 choose(std::vector{0.0, 0.02, 0.05}),        choose(std::vector{0.2, 0.5, 0.8})};
        bytesLeft = static_cast<std::ptrdiff_t>(std::exp(uniform(std::log(300.0), std::log(80'000.0))));
        elementsLeft = 2 + static_cast<int>(pick(chance(0.2) ? 400 : 40));
        ids.assign(idNames.begin(), idNames.begin() + 1 + static_cast<std::ptrdiff_t>(pick(idNames.size())));
        ids.push_back(std::string(200 + pick(3800), 'i'));
        ids.push_back("n" + std::string(1, thisCopy));
    }

    std::string makeDrawing()
    {
        std::string text;

        if (chance(0.2))
            text += R"~(<?xml version="1.0" encoding="UTF-8"?>)~";

        // Some drawings hold a part whose cost lies in what the parser and the renderer build of it; fewer in the
        // sanitized builds, which run them ten to a hundred times slower and look for other faults.
        const auto costly = chance(isSanitizedBuild ? 0.05 : 0.2) ? makeCostlyFragment(engine) : CostlyFragment();

        if (!costly.declarations.empty())
            text += "<!DOCTYPE svg [" + costly.declarations + "]>";
        else if (chance(0.03))
            text += chance(0.5) ? R"~(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd">)~"
                                : R"~(<!DOCTYPE svg [<!ENTITY ns_svg "http://www.w3.org/2000/svg">]>)~";

        const auto prefixed = chance(0.03);
        text += prefixed ? "<svg:svg" : "<svg";

        if (chance(0.9) || prefixed)
            text += " xmlns" + std::string(prefixed ? ":svg" : "") + "=\"" + svgSpace + "\"";

        if (chance(0.8) || !costly.elements.empty())
            text += " xmlns:xlink=\"" + linkSpace + "\"";

        if (chance(0.3))
            text += " xmlns:svg=\"" + svgSpace + "\"";

        if (chance(0.2))
            text += " xmlns:x=\"" + (chance(0.5) ? svgSpace : linkSpace) + "\"";

        text += makeAttributes(elementKinds.front()) + ">" + costly.elements + makeChildren(Content::children, 0);
        text += prefixed ? "</svg:svg>" : "</svg>";
        return numberCopy(text, 0);
    }

private:
    std::size_t pick(std::size_t count)
    {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
    }

    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine); }
    double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(engine); }

    template <typename T>
    const T& choose(const std::vector<T>& options)
    {
        return options[pick(options.size())];
    }

    /** How many items a list gets: mostly a few, sometimes thousands, as far as the bytes left allow. */
    std::size_t makeCount(std::size_t few, std::size_t bytesEach)
    {
        if (!goesLong(rates.longValues * 2))
            return 1 + pick(few);

        const auto most = std::max<std::ptrdiff_t>(1, bytesLeft / 2 / static_cast<std::ptrdiff_t>(bytesEach));
        const auto count = 1 + pick(static_cast<std::size_t>(std::min<std::ptrdiff_t>(most, 100'000)));
        bytesLeft -= static_cast<std::ptrdiff_t>(count * bytesEach);
        return count;
    }

    std::string makeNumber()
    {
        if (chance(rates.edges))
        {
            if (chance(0.05))
                return "1" + std::string(1 + pick(400), '0');

            return choose(edgeNumbers);
        }

        const auto number = uniform(-20.0, 200.0);
        return chance(0.5) ? std::to_string(static_cast<int>(number)) : juce::String(number, 2).toStdString();
    }

    std::string makeLength() { return makeNumber() + (chance(0.3) ? choose(units) : ""); }

    std::string makeList(std::size_t few, const std::function<std::string()>& makeItem)
    {
        std::string list;
        const char* separator = chance(0.5) ? " " : (chance(0.5) ? "," : ", ");

        for (auto count = makeCount(few, 6); count > 0; --count)
            list += makeItem() + (count > 1 ? separator : "");

        return list;
    }

    std::string makePathData()
    {
        std::string data;

        for (auto count = makeCount(20, 30); count > 0; --count)
        {
            const std::string command = choose(pathCommands);
            data += command;
            const auto upper = std::toupper(command[0]);
            const auto arguments = upper == 'Z'                   ? 0
                                   : upper == 'H' || upper == 'V' ? 1
                                   : upper == 'C'                 ? 6
                                   : upper == 'S' || upper == 'Q' ? 4
                                   : upper == 'A'                 ? 7
                                                                  : 2;

            for (int i = 0; i < arguments - (chance(0.05) ? 1 : 0); ++i)
                data += (i == 3 || i == 4) && upper == 'A' ? (chance(0.5) ? " 1" : " 0") : " " + makeNumber();

            data += " ";
        }

        return data;
    }

    std::string makeTransform()
    {
        if (chance(rates.edges))
            return choose(edgeTransforms);

        if (goesLong(rates.longValues))
        {
            const std::string step = choose(repeatedSteps);
            std::string list;

            for (auto count = makeCount(1, step.size()); count > 0; --count)
                list += step;

            return list;
        }

        std::string list;

        for (auto steps = 1 + pick(3); steps > 0; --steps)
        {
            const auto& [name, numbers] = choose(transformSteps);
            list += std::string(name) + "(";

            for (int i = 0, count = numbers == 0 ? 0 : 1 + static_cast<int>(pick(size_t(numbers))); i < count; ++i)
                list += (i > 0 ? (chance(0.5) ? "," : " ") : "") + makeNumber();

            list += ") ";
        }

        return list;
    }

    /** A reference to an id: one that the drawing uses, the copy itself, the next copy, the first, or none. */
    std::string makeReference()
    {
        // Copies mostly refer to one another: in a chain, a fan to the first, or each to itself.
        switch (pick(inRun ? 4 : 8))
        {
            case 0:
                return "n" + std::string(1, nextCopy);
            case 1:
                return "n0";
            case 2:
                return inRun ? "n" + std::string(1, thisCopy) : "missing";
            default:
                return choose(ids);
        }
    }

    /** Whether a value is made long: always once after an element has chosen one of its values for it, else by
        chance. */
    bool goesLong(double probability)
    {
        const auto chosen = isLong;
        isLong = false;
        return chosen || chance(probability);
    }

    /** A value of thousands of characters, as far as the bytes left allow. */
    std::string makeLong(char character)
    {
        const auto length = 1 + pick(static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, bytesLeft / 2)));
        bytesLeft -= static_cast<std::ptrdiff_t>(length);
        return std::string(length, character);
    }

    std::string makeColour()
    {
        if (goesLong(rates.longValues))
            return makeLong('q');

        return choose(colourNames);
    }

    std::string makePaint()
    {
        switch (pick(6))
        {
            case 0:
            case 1:
                return "url(#" + makeReference() + ")";
            case 2:
                return chance(0.5) ? "url( #" + makeReference() + " ) red" : "URL(#" + makeReference() + ")";
            default:
                return makeColour();
        }
    }

    std::string makeDashes()
    {
        static const std::vector<const char*> edges{"none", "null",  "0",           "0,0", "0.001 0.001",
                                                    "-1 2", "nan 1", "1e-30 1e-30", "1e30"};
        return chance(rates.edges * 2) ? choose(edges) : makeList(6, [this] { return makeNumber(); });
    }

    std::string makeStyleList()
    {
        std::string list;

        for (auto count = makeCount(4, 20); count > 0; --count)
        {
            const auto& property = choose(styleProperties);
            list += (chance(0.05) ? std::string("stroke-x") : std::string(property.name)) + (chance(0.5) ? ":" : " : ")
                    + makeValue(property) + (count > 1 || chance(0.5) ? ";" : "");
        }

        return list;
    }

    std::string makeSheet()
    {
        std::string sheet;

        for (auto rules = makeCount(4, 40); rules > 0; --rules)
        {
            sheet += "." + std::string(choose(classNames));

            if (chance(0.2))
                sheet += std::string(chance(0.5) ? "," : " , ") + "." + choose(classNames);

            sheet += (chance(0.5) ? "{" : " { ") + makeStyleList() + "}\n";
        }

        return chance(0.3) ? "<![CDATA[" + sheet + "]]>" : escape(sheet);
    }

    std::string makeValue(const Attribute& attribute)
    {
        switch (attribute.value)
        {
            case Value::length:
                return makeLength();
            case Value::lengths:
                return makeList(3, [this] { return makeLength(); });
            case Value::points:
                return makeList(12, [this] { return makeNumber(); });
            case Value::pathData:
                return makePathData();
            case Value::transform:
                return makeTransform();
            case Value::paint:
                return makePaint();
            case Value::colour:
                return makeColour();
            case Value::opacity:
                return chance(rates.edges)
                           ? choose(edgeNumbers)
                           : juce::String(uniform(-0.2, 1.2), 2).toStdString() + (chance(0.1) ? "%" : "");
            case Value::dashes:
                return makeDashes();
            case Value::link:
                return "#" + makeReference();
            case Value::clipLink:
                return chance(0.1) ? "none" : "url(#" + makeReference() + ")";
            case Value::id:
                return inRun && chance(0.7) ? "n" + std::string(1, thisCopy) : choose(ids);
            case Value::classes:
                return chance(0.7) ? choose(classNames) : choose(classNames) + std::string(" ") + choose(classNames);
            case Value::styleList:
                return makeStyleList();
            case Value::viewBox:
                return makeList(4, [this] { return makeNumber(); });
            case Value::fontFamily:
                return goesLong(rates.longValues)
                           ? makeLong('F')
                           : choose(std::vector<std::string>{"Inter", "sans-serif", "'Quoted Name'", "None"});
            case Value::picture:
                return choose(getPictureLinks());
            case Value::word:
                return goesLong(rates.longValues) ? makeLong('w') : choose(attribute.words);
        }

        return {};
    }

    /** An attribute's name, sometimes with a prefix that the parser does not drop; a link, under each name by
       which readers look for one. */
    std::string makeName(const Attribute& attribute)
    {
        if (attribute.value == Value::link || attribute.value == Value::picture)
            return choose(
                std::vector<const char*>{"xlink:href", "xlink:href", "xlink:href", "href", "x:href", "svg:href"});

        return (chance(rates.prefixes / 4) ? choose(std::vector<const char*>{"svg:", "x:", "xlink:"}) : "")
               + std::string(attribute.name);
    }

    std::string makeAttributes(const Element& kind)
    {
        static const Attribute id{"id", Value::id};
        std::vector<const Attribute*> chosen;

        if (chance(inRun ? 0.9 : rates.ids))
            chosen.push_back(&id);

        for (const auto& attribute : kind.own)
            if (chance(0.7))
                chosen.push_back(&attribute);

        for (auto extra = pick(4); extra > 0; --extra)
            chosen.push_back(chance(0.5) ? &choose(commonAttributes) : &choose(styleProperties));

        std::string text;
        std::set<std::string> names;

        // One value of an element may be long, for all that the element holds to inherit it.
        const auto longAt = chance(rates.longValues * 4) ? pick(chosen.size()) : chosen.size();

        for (std::size_t at = 0; at < chosen.size(); ++at)
        {
            const auto* attribute = chosen[at];

            // The same name twice is no XML.
            const auto name = makeName(*attribute);

            if (!names.insert(name).second)
                continue;

            isLong = at == longAt;
            const auto value = " " + name + "=\"" + escape(makeValue(*attribute)) + "\"";
            bytesLeft -= static_cast<std::ptrdiff_t>(value.size());
            text += value;
            isLong = false;
        }

        return text;
    }

    std::string makeText()
    {
        if (goesLong(rates.longValues))
            return makeLong('W');

        return choose(std::vector<const char*>{"Room", "W", " Near field ", "\xc3\x80\xc3\x89", "&amp;", "", "2 s"});
    }

    const Element& chooseElement(Content parent)
    {
        // Texts hold mostly runs, gradients mostly stops; the rest is drawn from the whole table by weight.
        if (parent == Content::text && chance(0.7))
            return findKind("tspan");

        if (parent == Content::stops && chance(0.8))
            return findKind("stop");

        int total = 0;

        for (const auto& kind : elementKinds)
            total += kind.weight;

        auto at = static_cast<int>(pick(size_t(total)));

        for (const auto& kind : elementKinds)
            if ((at -= kind.weight) < 0)
                return kind;

        return elementKinds.front();
    }

    /** An element's name as it is written: mostly plain, sometimes behind a prefix, declared or not, or in capitals,
        which some of the parser's comparisons ignore. */
    std::string makeTagName(const Element& kind)
    {
        if (chance(rates.prefixes / 10))
            return juce::String(kind.name).toUpperCase().toStdString();

        if (chance(rates.prefixes))
            return choose(std::vector<const char*>{"svg:", "x:", "xlink:", "s:v:"}) + std::string(kind.name);

        return kind.name;
    }

    /** The element's opening and closing tags, and what lies between: children, text and runs, stops, or rules. */
    std::string makeElement(const Element& kind, int depth)
    {
        --elementsLeft;
        const auto name = makeTagName(kind);
        const auto open = "<" + name + makeAttributes(kind);
        const auto close = "</" + name + ">";
        bytesLeft -= static_cast<std::ptrdiff_t>(open.size() + close.size());

        if (kind.content == Content::none && chance(0.9))
            return open + "/>";

        // A tower: the element within itself, hundreds of levels deep.
        if (kind.content != Content::none && chance(rates.towers))
        {
            const auto levels = static_cast<int>(std::min<std::ptrdiff_t>(
                1 + static_cast<std::ptrdiff_t>(pick(300)),
                std::max<std::ptrdiff_t>(1,
                                         bytesLeft / 2 / static_cast<std::ptrdiff_t>(open.size() + close.size() + 1))));
            std::string opens, closes;

            for (int level = 0; level < levels; ++level)
            {
                opens += numberCopy(open, level) + ">";
                closes += close;
            }

            bytesLeft -= static_cast<std::ptrdiff_t>(opens.size() + closes.size());
            return opens + makeContent(kind, depth + 1) + closes;
        }

        return open + ">" + makeContent(kind, depth + 1) + close;
    }

    std::string makeContent(const Element& kind, int depth)
    {
        switch (kind.content)
        {
            case Content::sheet:
                return makeSheet();
            case Content::text:
            {
                std::string runs;

                for (auto count = 1 + pick(4); count > 0 && bytesLeft > 0; --count)
                    runs += chance(0.6) ? escape(makeText()) : makeChildren(Content::text, depth);

                return runs;
            }
            default:
                return makeChildren(kind.content, depth);
        }
    }

    /** Children, some of them runs of copies of one element, which may refer to one another. */
    std::string makeChildren(Content parent, int depth)
    {
        std::string children;

        for (auto count = 1 + pick(depth == 0 ? 8 : 4); count > 0 && bytesLeft > 0 && elementsLeft > 0 && depth < 12;
             --count)
        {
            const auto& kind = chooseElement(parent);
            const auto wasInRun = inRun;
            const auto isRun = chance(rates.runs);
            inRun = inRun || isRun;
            const auto element = makeElement(kind, depth);
            inRun = wasInRun;
            const auto most = bytesLeft / static_cast<std::ptrdiff_t>(element.size() + 4);

            if (most < 2 || !isRun)
            {
                children += element;
                continue;
            }

            const auto copies =
                2 + static_cast<int>(pick(size_t(std::min<std::ptrdiff_t>(most - 1, chance(0.5) ? 10 : 2000))));

            for (int copy = 0; copy < copies; ++copy)
                children += numberCopy(element, copy);

            bytesLeft -= static_cast<std::ptrdiff_t>(element.size()) * copies;
        }

        return children;
    }

    std::mt19937_64& engine;
    Rates rates;
    std::ptrdiff_t bytesLeft;
    int elementsLeft;
    std::vector<std::string> ids;
    bool isLong = false;

    /** Whether the element at work is the template of a run of copies. */
    bool inRun = false;
};
} // namespace

std::string DrawingGenerator::makeDrawing()
{
    return Composition(engine).makeDrawing();
}

void writeLinkedPictures(const juce::File& folder)
{
    const std::vector<std::pair<const char*, std::string>> pictures{
        {"linked.png", makePng(5, 4, 0xffc02020)},
        {"linked.jpg", makeJpeg(8, 8, 0xffc02020)},
        {"linked.gif", makeGif(4, 4)},
        {"notapicture.png", "<svg/>"},
    };

    for (const auto& [name, bytes] : pictures)
        folder.getChildFile(name).replaceWithData(bytes.data(), bytes.size());
}
} // namespace ostrel::test
