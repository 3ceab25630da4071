#pragma once

#include <string>
#include <utility>
#include <vector>

/** The vocabulary of the framework's SVG parser, as the drawing generator composes it: the elements and attributes that
    it reads, the values that each takes, and the numbers, names and transforms that readers get wrong. */
namespace ostrel::test::svgwords
{
/** What an attribute's value is made of. */
enum class Value
{
    length,
    lengths,
    points,
    pathData,
    transform,
    paint,
    colour,
    opacity,
    dashes,
    link,
    clipLink,
    id,
    classes,
    styleList,
    viewBox,
    fontFamily,
    picture,
    word,
};

struct Attribute
{
    const char* name;
    Value value;
    std::vector<const char*> words = {};
};

/** What an element holds between its tags. */
enum class Content
{
    none,
    children,
    text,
    stops,
    sheet,
};

struct Element
{
    const char* name;
    Content content;
    std::vector<Attribute> own;
    int weight;
};

/** The properties that the parser looks up through an element's attributes, its style list, the style sheet's rules for
    its class and its parents. */
extern const std::vector<Attribute> styleProperties;

/** What any element may carry besides: its name, its class and style, a transform, and the positions that texts
    inherit. */
extern const std::vector<Attribute> commonAttributes;

/** The parser's elements, by the names that it compares with any prefix dropped, and a few that it does not know. */
extern const std::vector<Element> elementKinds;

/** The element kind of that name; there is one. */
const Element& findKind(const std::string& name);

/** Numbers that readers get wrong: beyond a float, below its resolution, not finite, or not quite numbers. */
extern const std::vector<const char*> edgeNumbers;

extern const std::vector<const char*> units;
extern const std::vector<const char*> colourNames;
extern const std::vector<std::string> idNames;
extern const std::vector<const char*> classNames;

/** Each transform step with the count of its numbers; one more stands for a name that the parser does not know. */
extern const std::vector<std::pair<const char*, int>> transformSteps;

/** Transforms that are singular, flipped, sheared or squashed a millionfold. */
extern const std::vector<const char*> edgeTransforms;

/** Transform steps that a long list repeats. */
extern const std::vector<const char*> repeatedSteps;

extern const std::vector<const char*> pathCommands;
extern const std::string svgSpace, linkSpace;

/** The pictures that drawings hold, as data links, and those that they name as files. */
const std::vector<std::string>& getPictureLinks();

/** Text with what would end an attribute's value or begin markup escaped. */
std::string escape(const std::string& text);
} // namespace ostrel::test::svgwords
