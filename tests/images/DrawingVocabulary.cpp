/*
 * Holds the words from which SVG test drawings are composed, as constant tables filled at program
 * start. An element row lists its own attributes and what stands between its tags; an attribute
 * row gives the kind of value to write, with a choice of words for Value::word. Sound and broken
 * values share the same lists, so a pick may give either. The picture links have to be encoded
 * first, so they are built at the first call instead.
 */
#include "tests/images/DrawingVocabulary.h"

#include "tests/content/items/TinyItems.h"

namespace ostrel::test::svgwords
{
namespace
{
// The tables below copy these shared attributes while they are initialised, from top to bottom of
// the file, so these have to stay above them: further down they would be copied before they were
// constructed. The image row spells out xlink:href with Value::picture, since linkAttribute is for
// use and the gradients.
const Attribute xAttribute{"x", Value::length}, yAttribute{"y", Value::length}, widthAttribute{"width", Value::length},
    heightAttribute{"height", Value::length},
    aspectAttribute{
        "preserveAspectRatio", Value::word, {"none", "xMidYMid", "xMinYMax slice", "xMaxYMin meet", "NONE", "slice"}},
    unitsAttribute{"gradientUnits", Value::word, {"userSpaceOnUse", "objectBoundingBox", "USERSPACEONUSE"}},
    gradientTransformAttribute{"gradientTransform", Value::transform}, linkAttribute{"xlink:href", Value::link},
    stopColourAttribute{"stop-color", Value::colour}, stopOpacityAttribute{"stop-opacity", Value::opacity};
} // namespace

/** The properties that the parser looks up through an element's attributes, its style list, the style sheet's rules for
    its class, and its parents. */
const std::vector<Attribute> styleProperties{
    {"fill", Value::paint},
    {"stroke", Value::paint},
    {"fill-opacity", Value::opacity},
    {"stroke-opacity", Value::opacity},
    {"opacity", Value::opacity},
    {"stroke-width", Value::length},
    {"stroke-linejoin", Value::word, {"round", "bevel", "miter", "ROUND"}},
    {"stroke-linecap", Value::word, {"round", "square", "butt"}},
    {"stroke-dasharray", Value::dashes},
    {"clip-path", Value::clipLink},
    {"display", Value::word, {"none", "inline", "NONE", "block"}},
    {"fill-rule", Value::word, {"evenodd", "nonzero", "EvenOdd"}},
    {"font-family", Value::fontFamily},
    {"font-style", Value::word, {"italic", "normal", "oblique", "Italic"}},
    {"font-weight", Value::word, {"bold", "normal", "900", "bolder"}},
    {"font-size", Value::length},
    {"text-anchor", Value::word, {"start", "middle", "end"}},
    stopColourAttribute,
    stopOpacityAttribute,
};

/** What any element may carry besides: its name, its class and style, a transform, and the positions that texts
    inherit from any element above them. */
const std::vector<Attribute> commonAttributes{
    {"id", Value::id},     {"class", Value::classes}, {"style", Value::styleList}, {"transform", Value::transform},
    {"x", Value::lengths}, {"y", Value::lengths},     {"dx", Value::lengths},      {"dy", Value::lengths},
};

/** The parser's elements, by the names that it compares with any prefix dropped, and a few that it does not know. */
const std::vector<Element> elementKinds{
    {"svg",
     Content::children,
     {xAttribute, yAttribute, widthAttribute, heightAttribute, {"viewBox", Value::viewBox}, aspectAttribute},
     3},
    {"g", Content::children, {}, 10},
    {"a", Content::children, {}, 1},
    {"switch", Content::children, {}, 1},
    {"defs", Content::children, {}, 3},
    {"clipPath", Content::children, {}, 3},
    {"path", Content::none, {{"d", Value::pathData}}, 6},
    {"rect",
     Content::none,
     {xAttribute, yAttribute, widthAttribute, heightAttribute, {"rx", Value::length}, {"ry", Value::length}},
     7},
    {"circle", Content::none, {{"cx", Value::length}, {"cy", Value::length}, {"r", Value::length}}, 3},
    {"ellipse",
     Content::none,
     {{"cx", Value::length}, {"cy", Value::length}, {"rx", Value::length}, {"ry", Value::length}},
     2},
    {"line",
     Content::none,
     {{"x1", Value::length}, {"y1", Value::length}, {"x2", Value::length}, {"y2", Value::length}},
     4},
    {"polyline", Content::none, {{"points", Value::points}}, 2},
    {"polygon", Content::none, {{"points", Value::points}}, 2},
    {"use", Content::none, {linkAttribute, xAttribute, yAttribute, widthAttribute, heightAttribute}, 9},
    {"text", Content::text, {}, 4},
    {"tspan", Content::text, {}, 2},
    {"image",
     Content::none,
     {xAttribute, yAttribute, widthAttribute, heightAttribute, aspectAttribute, {"xlink:href", Value::picture}},
     3},
    {"linearGradient",
     Content::stops,
     {{"x1", Value::length},
      {"y1", Value::length},
      {"x2", Value::length},
      {"y2", Value::length},
      unitsAttribute,
      gradientTransformAttribute,
      linkAttribute},
     3},
    {"radialGradient",
     Content::stops,
     {{"cx", Value::length},
      {"cy", Value::length},
      {"r", Value::length},
      {"fx", Value::length},
      {"fy", Value::length},
      unitsAttribute,
      gradientTransformAttribute,
      linkAttribute},
     2},
    {"stop", Content::none, {{"offset", Value::opacity}, stopColourAttribute, stopOpacityAttribute}, 2},
    {"style", Content::sheet, {}, 2},
    {"symbol", Content::children, {{"viewBox", Value::viewBox}}, 1},
    {"foreignObject", Content::children, {widthAttribute, heightAttribute}, 1},
    {"script", Content::text, {}, 1},
    {"mask", Content::children, {}, 1},
};

// The comparison is exact, so clippath does not find clipPath. The name has to be in elementKinds,
// because the result is dereferenced with no test for the end. The reference points into the table
// and stays valid while the program runs.
const Element& findKind(const std::string& name)
{
    return *std::find_if(elementKinds.begin(), elementKinds.end(), [&](const auto& kind) { return kind.name == name; });
}

/** Numbers that readers get wrong: beyond a float, below its resolution, not finite, or not quite numbers. */
const std::vector<const char*> edgeNumbers{
    "0",          "-0",
    "1e6",        "-1e6",
    "1e-6",       "3e-5",
    "1e30",       "3.4e38",
    "1e39",       "-1e39",
    "1e308",      "1e-320",
    "nan",        "NaN",
    "inf",        "-inf",
    "Infinity",   "+.5e+2",
    "1.",         "-.",
    "e5",         "5e",
    "0x1F",       "1e+",
    "",           "99999999999999999999999",
    "2147483648", "-2147483649",
    "1e-45",      "16777217",
};

// The units em and % are relative to the font size or the surrounding area; the named others are
// fixed lengths.
const std::vector<const char*> units{"", "px", "in", "mm", "cm", "pc", "pt", "em", "%"};

// The faulty colours fail in different places: # has no digits, xyz are not hex digits, rgb( ends
// before its first number, rgba(1,2,3,4,5) has one number too many, and 1e39 exceeds the largest
// float, about 3.4e38.
const std::vector<const char*> colourNames{
    "#f00",
    "#00ff00",
    "#0f08",
    "#11223344",
    "#",
    "#xyz",
    "red",
    "RED",
    "navy",
    "transparent",
    "rgb(255,0,0)",
    "rgba(0,0,255,0.5)",
    "rgb(100%,0%,50%)",
    "hsl(120,100,50)",
    "hsla(240,100,50,0.5)",
    "rgb(",
    "rgb(1e39,nan,-5)",
    "rgba(1,2,3,4,5)",
    "inherit",
    "none",
    "currentColor",
    "hsl(1e39,-5,nan)",
};

// As a and A differ in case alone, a lookup that ignores case would mix them up. The picture link
// #a points at the first of these.
const std::vector<std::string> idNames{"a", "b", "c", "A", "defs"};
// The names a and b are ids as well, so a class and an id can share a name. A scan for letters
// alone would cut c-1 down to c.
const std::vector<const char*> classNames{"a", "b", "c-1", "cls"};

/** Each transform step with the count of its numbers; one more stands for a name that the parser does not know. */
const std::vector<std::pair<const char*, int>> transformSteps{
    {"matrix", 6}, {"translate", 2}, {"scale", 2}, {"rotate", 3}, {"skewX", 1}, {"skewY", 1}, {"Scale", 1}, {"", 0},
};

/** Transforms that are singular, flipped, sheared or squashed a millionfold. */
const std::vector<const char*> edgeTransforms{
    "scale(1 1e-6)",
    "scale(1e-6 1)",
    "matrix(1 0 0 -1e-6 0 0)",
    "matrix(1 1 1 1.000001 0 0)",
    "scale(0)",
    "skewX(90)",
    "skewY(89.99999)",
    "scale(1e6)",
    "matrix(0 0 0 0 0 0)",
    "scale(-1 1)",
    "scale(3e-5)",
    "rotate(90) scale(1 -1e-6)",
    "matrix(1e30 0 0 1e30 0 0)",
    "translate(1e39)",
    "scale(nan)",
    "matrix(1,0,0,1,0,0)",
};

/** Transform steps that a long list repeats. */
const std::vector<const char*> repeatedSteps{"()", "scale(1.0001)", "translate(1)", "rotate(1)", "skewX(1)", " "};

// Capitals take absolute coordinates, small letters relative ones. Unlike transformSteps, the list
// holds no counts of numbers; these run from none for Z to seven for A.
const std::vector<const char*> pathCommands{"M", "m", "L", "l", "H", "h", "V", "v", "C", "c",
                                            "S", "s", "Q", "q", "T", "t", "A", "a", "Z", "z"};

const std::string svgSpace = "http://www.w3.org/2000/svg", linkSpace = "http://www.w3.org/1999/xlink";

/** The pictures that drawings hold, as data links, and those that they name as files. */
const std::vector<std::string>& getPictureLinks()
{
    // Built once, at the first call, even when several threads call together. The encoders thus
    // stay out of program start, where the order between source files is not fixed.
    static const std::vector<std::string> links = []
    {
        const auto png = makePng(4, 3, 0xff00c000), jpeg = makeJpeg(8, 8, 0xff3080c0), gif = makeGif(6, 6);
        // An exclusive or with a value other than zero changes the middle byte whatever it was.
        // The length and the signature at the start stay intact, so the data still looks like a
        // PNG until it is decoded.
        auto damaged = png;
        damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);
        // Puts a space, a line break and a tab after each capital A, so the breaks fall among the
        // encoded bytes, where a reader has to skip them to get the same picture.
        const auto spaced = juce::String(makeDataLink("image/png", png)).replace("A", "A \n\t").toStdString();

        // The bare header claims 30000 x 30000 pixels with 64 zero bytes behind it. At four bytes
        // a pixel that would be 3.6 GB, against the 256 MB of drawingMemory, so a reader that
        // allocates by the header alone goes far over the budget.
        return std::vector<std::string>{
            makeDataLink("image/png", png),
            makeDataLink("image/jpeg", jpeg),
            makeDataLink("image/png", gif),
            makeDataLink("image/gif", gif),
            makeDataLink("IMAGE/PNG", png),
            makeDataLink("image/png", damaged),
            makeDataLink("image/png", makePngHeader(30000, 30000) + std::string(64, '\0')),
            makeDataLink("image/png", makePng(1200, 720, 0xff20a040)),
            makeDataLink("image/svg+xml", R"~(<svg xmlns="http://www.w3.org/2000/svg"><rect width="9"/></svg>)~"),
            spaced,
            "data:image/png;base64,",
            "data:image/png,rawtext",
            "data:;base64,AAAA",
            "linked.png",
            "./linked.jpg",
            "linked.gif",
            "sub/../linked.png",
            "../linked.png",
            "missing.png",
            "notapicture.png",
            "file:linked.png",
            "#a",
        };
    }();

    return links;
}

// One pass into a new string keeps the ampersands of the replacements from being escaped again.
// Apostrophes stay as they are, so an attribute's value has to stand between double quotes. Bytes
// of UTF-8 letters outside ASCII match no case and pass unchanged.
std::string escape(const std::string& text)
{
    std::string escaped;
    // Enough when nothing needs escaping; a replacement adds three to five characters, and the
    // string then grows by itself.
    escaped.reserve(text.size());

    for (const auto character : text)
    {
        switch (character)
        {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += character;
        }
    }

    return escaped;
}
} // namespace ostrel::test::svgwords
