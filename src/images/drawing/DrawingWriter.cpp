/*
 * Turns a drawing model into a tree of SVG elements, and formats the path data and placement
 * values that such elements hold. One recursive function writes an element with its children; the
 * drawing's root is written first, and the definitions are then put in front of what it already
 * holds. Writing a path and measuring it run the same template over different sinks, a string that
 * keeps the characters or a counter that drops them, so the measured length cannot drift from the
 * written one.
 */
#include "images/drawing/DrawingWriter.h"

#include "images/drawing/SvgValues.h"

#include <array>
#include <charconv>
#include <cstring>
#include <ranges>
#include <string>

namespace ostrel
{
namespace
{
const char* getTagName(DrawnKind kind)
{
    switch (kind)
    {
        case DrawnKind::drawing:
            return "svg";
        case DrawnKind::group:
        case DrawnKind::picture:
            return "g";
        case DrawnKind::path:
            return "path";
        case DrawnKind::text:
            return "text";
        case DrawnKind::run:
            return "tspan";
        case DrawnKind::linearGradient:
            return "linearGradient";
        case DrawnKind::radialGradient:
            return "radialGradient";
        case DrawnKind::stop:
            return "stop";
        case DrawnKind::clipPath:
            return "clipPath";
        case DrawnKind::characters:
            break;
    }

    // Reached for `characters`, which `write` makes into a text element before it asks for a tag.
    return "g";
}

// Writes an element and all below it, one level of recursion for each level of the model. The
// caller owns the result: a parent takes it over in `prependChildElement`, and `writeDrawing`
// holds the root in a unique_ptr.
juce::XmlElement* write(const DrawnElement& drawn)
{
    if (drawn.kind == DrawnKind::characters)
        return juce::XmlElement::createTextElement(drawn.characters);

    auto* element = new juce::XmlElement(getTagName(drawn.kind));

    for (const auto& [name, value] : drawn.attributes)
        element->setAttribute(juce::Identifier(name), value);

    // Added at the front in reverse: adding at the end walks the list each time.
    for (const auto& child : std::ranges::reverse_view(drawn.children))
        element->prependChildElement(write(child));

    return element;
}

/** Appends "x y " in the shortest form that reads back exactly. A std::string grows by doubling, where the
    framework's string grows by what is appended each time, which makes long data quadratic. */
void appendPoint(std::string& data, float x, float y)
{
    for (const auto value : {x, y})
    {
        // Fixed notation never uses an exponent, and 64 characters hold any finite float: the
        // largest takes 39 digits and a sign, the smallest about 45 decimals. A negative zero
        // compares equal to zero and is written as "0", so 1.5 and -0 give "1.5 0 ".
        std::array<char, 64> text{};
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value == 0.0f ? 0.0f : value,
                                                std::chars_format::fixed);
        data.append(text.data(), error == std::errc() ? end : text.data());
        data += ' ';
    }
}

/** Counts what `appendPoint` would append, without keeping it. */
struct LengthOnly
{
    size_t length = 0;

    LengthOnly& operator+=(char) { return ++length, *this; }
    LengthOnly& operator+=(const char* text) { return length += std::strlen(text), *this; }
};

// Formats the point into a short-lived string, so that the count matches the written text while
// memory does not grow with the path.
void appendPoint(LengthOnly& data, float x, float y)
{
    std::string point;
    appendPoint(point, x, y);
    data.length += point.size();
}

/** Writes each step of the path, absolute, into `data`. */
template <typename Data>
void writeSteps(const juce::Path& path, Data& data)
{
    // Each step ends in a space, and its letter touches the first number: a start at (0, 0), a
    // line to (10, 0) and a close give "M0 0 L10 0 Z ", 13 characters.
    for (juce::Path::Iterator step(path); step.next();)
    {
        switch (step.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                data += 'M';
                appendPoint(data, step.x1, step.y1);
                break;
            case juce::Path::Iterator::lineTo:
                data += 'L';
                appendPoint(data, step.x1, step.y1);
                break;
            case juce::Path::Iterator::quadraticTo:
                data += 'Q';
                appendPoint(data, step.x1, step.y1);
                appendPoint(data, step.x2, step.y2);
                break;
            case juce::Path::Iterator::cubicTo:
                data += 'C';
                appendPoint(data, step.x1, step.y1);
                appendPoint(data, step.x2, step.y2);
                appendPoint(data, step.x3, step.y3);
                break;
            case juce::Path::Iterator::closePath:
                data += "Z ";
                break;
        }
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> writeDrawing(const DrawingModel& model)
{
    std::unique_ptr<juce::XmlElement> root(write(model.root));
    root->setAttribute("xmlns", "http://www.w3.org/2000/svg");

    if (!model.definitions.empty())
    {
        auto* definitions = new juce::XmlElement("defs");

        for (const auto& definition : std::ranges::reverse_view(model.definitions))
            definitions->prependChildElement(write(definition));

        // Put in front once the root has its children, so that "defs" becomes the first of them. A
        // model without definitions gets no "defs" at all.
        root->prependChildElement(definitions);
    }

    return root;
}

juce::String writePath(const juce::Path& path)
{
    std::string data;
    writeSteps(path, data);

    // Drops the space after the last step; an empty path has none, and `pop_back` needs a
    // character to remove.
    if (!data.empty())
        data.pop_back();

    return juce::String(data);
}

size_t measurePath(const juce::Path& path)
{
    LengthOnly data;
    writeSteps(path, data);
    // Leaves out the same last space as `writePath`, 13 becoming 12 in the example above. The
    // length is unsigned, so taking one from an empty path's zero would wrap round.
    return data.length > 0 ? data.length - 1 : 0;
}

juce::String writePlacement(int flags)
{
    using Placement = juce::RectanglePlacement;

    if (flags == Placement::stretchToFit)
        return "none";

    // An axis with neither side flagged is centred, and left or top wins if both sides are. So
    // `centred | fillDestination` gives "xMidYMid slice", and `xLeft | yTop` gives "xMinYMin",
    // which SVG reads as fitting the whole picture inside.
    const auto x = (flags & Placement::xLeft) != 0 ? "xMin" : (flags & Placement::xRight) != 0 ? "xMax" : "xMid";
    const auto y = (flags & Placement::yTop) != 0 ? "YMin" : (flags & Placement::yBottom) != 0 ? "YMax" : "YMid";
    return juce::String(x) + y + ((flags & Placement::fillDestination) != 0 ? " slice" : "");
}
} // namespace ostrel
