#include "images/drawing/DrawingReader.h"

#include "images/DrawingFile.h"
#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPictures.h"
#include "images/drawing/DrawingWriter.h"
#include "images/drawing/SvgSyntax.h"
#include "images/drawing/SvgValues.h"

#include <cmath>
#include <map>
#include <tuple>

namespace ostrel
{
namespace
{
/** What the parser carries from an element to those inside it: the size of the drawing, its view box, and the
    transform to the drawing's units. */
struct State
{
    float width = 512, height = 512, viewBoxW = 0, viewBoxH = 0;
    juce::AffineTransform transform;
};

struct Context
{
    int depth = 0;
    int uses = 0;
    bool insideClip = false;
};

bool isShapeName(const juce::String& name)
{
    static const juce::StringArray shapes{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return shapes.contains(name);
}

bool isGradient(const juce::XmlElement& element)
{
    return element.hasTagNameIgnoringNamespace("linearGradient")
           || element.hasTagNameIgnoringNamespace("radialGradient");
}

bool isInRange(const juce::AffineTransform& t)
{
    return svg::isInRange(t.mat00) && svg::isInRange(t.mat01) && svg::isInRange(t.mat02) && svg::isInRange(t.mat10)
           && svg::isInRange(t.mat11) && svg::isInRange(t.mat12);
}

bool isInRange(const juce::Rectangle<float>& area)
{
    return svg::isInRange(area.getX()) && svg::isInRange(area.getY()) && svg::isInRange(area.getRight())
           && svg::isInRange(area.getBottom());
}

bool holdsClosedSubPath(const juce::Path& path)
{
    for (juce::Path::Iterator step(path); step.next();)
        if (step.elementType == juce::Path::Iterator::closePath)
            return true;

    return false;
}

float readShare(const juce::String& text, float fallback)
{
    return text.isEmpty() ? fallback : juce::jlimit(0.0f, 1.0f, svg::readFloat(text));
}

class Reader
{
public:
    explicit Reader(const juce::XmlElement& drawing) : root(drawing), index(drawing) {}

    std::optional<DrawingModel> read()
    {
        auto drawing = readNested(root, State{}, Context{});

        if (!drawing)
            return std::nullopt;

        if (svg::isNone(root.getStringAttribute("display")))
            drawing->set("display", "none");

        model.root = std::move(*drawing);
        return std::move(model);
    }

private:
    void readChildren(const juce::XmlElement& parent, const State& state, DrawnElement& into, const Context& context,
                      bool withClips = true)
    {
        if (context.depth >= DrawingLimits::nesting)
            return;

        for (const auto* child : parent.getChildIterator())
            if (!child->isTextElement())
                if (auto drawn = readElement(*child, state, context, withClips))
                    into.children.push_back(std::move(*drawn));
    }

    std::optional<DrawnElement> readElement(const juce::XmlElement& element, const State& state, Context context,
                                            bool withClips)
    {
        if (elementsLeft < 1)
            return std::nullopt;

        ++context.depth;
        const auto name = getKindName(element);
        std::optional<DrawnElement> drawn;

        if (isShapeName(name))
            drawn = readShape(element, element, state, context);
        else if (name == "use")
            drawn = readUse(element, state, context);
        else if (name == "g" || name == "a")
            drawn = readGroup(element, state, context);
        else if (const auto* group = name == "switch" ? element.getChildByName("g") : nullptr)
            drawn = readGroup(*group, state, context);
        else if (name == "svg")
            drawn = readNested(element, state, context);
        else if (name == "text")
            drawn = readText(element, state, context, nullptr, DrawnKind::text);
        else if (name == "image")
            drawn = readPicture(element, state, context, nullptr);

        if (!drawn)
            return std::nullopt;

        --elementsLeft;

        // What the parser reads of every element that it draws, from the element or from above it.
        if (const auto display = index.getStyle(element, "display"))
            drawn->set("display", svg::isNone(*display) ? "none" : "inline");

        if (const auto clip = index.getStyle(element, "clip-path"); withClips && clip && clip->isNotEmpty())
        {
            const auto id = findClip(*clip, state, context);

            if (!id)
                return std::nullopt;

            drawn->set("clip-path", id->isEmpty() ? juce::String("none") : "url(#" + *id + ")");
        }

        return drawn;
    }

    /** Applies the element's own transform to the state and states it on the drawn element; false if it is beyond
        the limits. */
    bool applyTransform(const juce::XmlElement& element, State& state, DrawnElement& drawn,
                        const juce::AffineTransform* moved = nullptr)
    {
        if (!element.hasAttribute("transform") && moved == nullptr)
            return true;

        auto own = svg::readTransform(element.getStringAttribute("transform"), DrawingLimits::transformSteps);

        if (!own)
            return false;

        if (moved != nullptr)
            own = own->followedBy(*moved);

        state.transform = own->followedBy(state.transform);

        if (!isInRange(*own) || !isInRange(state.transform))
            return false;

        drawn.set("transform", svg::writeTransform(*own));
        return true;
    }

    std::optional<DrawnElement> readGroup(const juce::XmlElement& element, const State& state, const Context& context)
    {
        DrawnElement group{DrawnKind::group};
        auto inner = state;

        if (!applyTransform(element, inner, group))
            return std::nullopt;

        readChildren(element, inner, group, context);
        return group;
    }

    std::optional<DrawnElement> readNested(const juce::XmlElement& element, const State& state, const Context& context)
    {
        DrawnElement drawing{DrawnKind::drawing};
        auto inner = state;

        if (!applyTransform(element, inner, drawing))
            return std::nullopt;

        inner.width = svg::readLength(element.getStringAttribute("width", juce::String(state.width)), state.viewBoxW);
        inner.height =
            svg::readLength(element.getStringAttribute("height", juce::String(state.height)), state.viewBoxH);
        inner.width = inner.width <= 0 ? 100.0f : inner.width;
        inner.height = inner.height <= 0 ? 100.0f : inner.height;

        if (!svg::isInRange(inner.width) || !svg::isInRange(inner.height))
            return std::nullopt;

        drawing.set("width", svg::writeNumber(inner.width));
        drawing.set("height", svg::writeNumber(inner.height));

        if (element.hasAttribute("viewBox"))
        {
            const auto box = svg::readLengthList(element.getStringAttribute("viewBox"), state.viewBoxW, 4);

            if (box.size() < 4 || !(box[2] > 0 && box[3] > 0)
                || !isInRange(juce::Rectangle<float>(box[0], box[1], box[2], box[3])))
            {
                drawing.set("viewBox", "0 0 0 0"); // Read as no view box, as the original was.
            }
            else
            {
                inner.viewBoxW = box[2];
                inner.viewBoxH = box[3];
                drawing.set("viewBox", svg::writeNumber(box[0]) + " " + svg::writeNumber(box[1]) + " "
                                           + svg::writeNumber(box[2]) + " " + svg::writeNumber(box[3]));

                if (const auto flags = svg::readPlacement(element.getStringAttribute("preserveAspectRatio").trim()))
                {
                    inner.transform =
                        juce::RectanglePlacement(flags)
                            .getTransformToFit({box[0], box[1], box[2], box[3]}, {inner.width, inner.height})
                            .followedBy(inner.transform);
                    drawing.set("preserveAspectRatio", writePlacement(flags));

                    if (!isInRange(inner.transform))
                        return std::nullopt;
                }
            }
        }
        else
        {
            inner.viewBoxW = state.viewBoxW == 0.0f ? inner.width : inner.viewBoxW;
            inner.viewBoxH = state.viewBoxH == 0.0f ? inner.height : inner.viewBoxH;
        }

        readChildren(element, inner, drawing, context);
        return drawing;
    }

    /** The shape that `geometry` describes, drawn with the style of `styled`: the same element, or a use of it. */
    std::optional<DrawnElement> readShape(const juce::XmlElement& geometry, const juce::XmlElement& styled,
                                          const State& state, const Context& context)
    {
        juce::Path path;

        if (!buildPath(geometry, state, path))
            return std::nullopt;

        DrawnElement shape{DrawnKind::path};
        auto inner = state;

        if (!applyTransform(styled, inner, shape))
            return std::nullopt;

        auto placed = path;
        placed.applyTransform(inner.transform);

        // A path's data are the same wherever it is used; other shapes may take their lengths from the view box.
        auto written = writtenPaths.find(&geometry);

        if (written == writtenPaths.end() || getKindName(geometry) != "path")
        {
            const auto data = writePath(path);
            written = writtenPaths.insert_or_assign(&geometry, std::make_pair(data, double(data.length()))).first;
        }

        const auto& [data, length] = written->second;

        if (!isInRange(placed.getBounds()) || length > pathCharactersLeft)
            return std::nullopt;

        pathCharactersLeft -= length;
        shape.set("d", data);

        if (!path.isUsingNonZeroWinding())
            shape.set("fill-rule", "evenodd");

        if (!writePaints(styled, inner, path, placed, context, shape))
            return std::nullopt;

        return shape;
    }

    bool buildPath(const juce::XmlElement& geometry, const State& state, juce::Path& path)
    {
        const auto name = getKindName(geometry);
        bool inRange = true;
        const auto length = [&](const char* attribute, float hundredPercent)
        {
            const auto value = svg::readLength(geometry.getStringAttribute(attribute), hundredPercent);
            inRange = inRange && svg::isInRange(value);
            return value;
        };
        const auto w = state.viewBoxW, h = state.viewBoxH;

        if (name == "path")
        {
            const auto data = geometry.getStringAttribute("d");

            // Counted only as far as the allowance: a use of a long path would count it again each time.
            if (double(data.getCharPointer().lengthUpTo(static_cast<size_t>(pathCharactersLeft) + 1))
                > pathCharactersLeft)
                return false;

            const auto known = paths.find(&geometry);
            path = known != paths.end() ? known->second
                                        : (paths[&geometry] = juce::Drawable::parseSVGPath(trimPathData(data)));

            if (index.getStyle(geometry, "fill-rule").value_or("").trim().equalsIgnoreCase("evenodd"))
                path.setUsingNonZeroWinding(false);
        }
        else if (name == "rect")
        {
            const auto hasX = geometry.hasAttribute("rx"), hasY = geometry.hasAttribute("ry");
            auto rx = length("rx", w), ry = length("ry", h);
            rx = hasX ? rx : ry;
            ry = hasY ? ry : rx;
            const auto x = length("x", w), y = length("y", h), width = length("width", w), height = length("height", h);

            if (hasX || hasY)
                path.addRoundedRectangle(x, y, width, height, rx, ry);
            else
                path.addRectangle(x, y, width, height);
        }
        else if (name == "circle")
        {
            const auto cx = length("cx", w), cy = length("cy", h), r = length("r", w);
            path.addEllipse(cx - r, cy - r, r * 2.0f, r * 2.0f);
        }
        else if (name == "ellipse")
        {
            const auto cx = length("cx", w), cy = length("cy", h), rx = length("rx", w), ry = length("ry", h);
            path.addEllipse(cx - rx, cy - ry, rx * 2.0f, ry * 2.0f);
        }
        else if (name == "line")
        {
            path.startNewSubPath(length("x1", w), length("y1", h));
            path.lineTo(length("x2", w), length("y2", h));
        }
        else
        {
            const auto limit = static_cast<int>(pathCharactersLeft / 4);
            const auto points = svg::readPoints(geometry.getStringAttribute("points"), w, h, limit);

            if (static_cast<int>(points.size()) > limit)
                return false;

            if (!points.empty())
            {
                path.startNewSubPath(points.front());

                for (size_t i = 1; i < points.size(); ++i)
                    path.lineTo(points[i]);

                const auto last = points.size() > 1 ? points.back() : juce::Point<float>();

                if (name == "polygon" || points.front() == last)
                    path.closeSubPath();
            }
        }

        return inRange;
    }

    bool writePaints(const juce::XmlElement& styled, const State& state, const juce::Path& path,
                     const juce::Path& placed, const Context& context, DrawnElement& shape)
    {
        const auto style = [&](const char* property) { return index.getStyle(styled, property); };

        if (const auto fill = style("fill"))
            shape.set("fill", writePaint(*fill, holdsClosedSubPath(path) ? juce::Colours::black
                                                                         : juce::Colours::transparentBlack));

        for (const auto* property : {"fill-opacity", "opacity", "stroke-opacity"})
            if (const auto value = style(property); value && value->isNotEmpty())
                shape.set(property, svg::writeNumber(readShare(*value, 1.0f)));

        const auto stroke = style("stroke");
        const auto stroked = stroke && stroke->isNotEmpty() && !svg::isNone(*stroke);

        if (stroke)
            shape.set("stroke", stroked ? writePaint(*stroke, juce::Colours::transparentBlack) : juce::String("none"));

        if (stroked)
        {
            const auto width = svg::readLength(style("stroke-width").value_or("1"), state.viewBoxW);

            if (!svg::isInRange(width))
                return false;

            shape.set("stroke-width", svg::writeNumber(width));
            const auto join = style("stroke-linejoin").value_or(""), cap = style("stroke-linecap").value_or("");

            if (join.equalsIgnoreCase("round") || join.equalsIgnoreCase("bevel"))
                shape.set("stroke-linejoin", join.toLowerCase());

            if (cap.equalsIgnoreCase("round") || cap.equalsIgnoreCase("square"))
                shape.set("stroke-linecap", cap.toLowerCase());
        }

        if (const auto dashes = style("stroke-dasharray"); dashes && dashes->isNotEmpty())
            shape.set("stroke-dasharray", writeDashes(*dashes, state, placed, stroked && !context.insideClip));

        return true;
    }

    /** A dash pattern as the parser reads it, while the drawing's allowance of dashes lasts; "none" beyond it. The
        parser dashes the path in the drawing's units, one step for each length of the pattern. */
    juce::String writeDashes(const juce::String& pattern, const State& state, const juce::Path& placed, bool counted)
    {
        if (pattern.equalsIgnoreCase("null") || svg::isNone(pattern) || !counted)
            return "none";

        const auto lengths = svg::readLengthList(pattern, state.viewBoxW, DrawingLimits::dashLengths);

        if (lengths.empty() || static_cast<int>(lengths.size()) > DrawingLimits::dashLengths)
            return "none";

        // A length of zero or less is a dot, which the parser draws as a thousandth, taken from its gap.
        auto drawn = lengths;
        constexpr float dot = 0.001f;
        double period = 0;

        for (size_t i = 0; i < drawn.size(); ++i)
        {
            if (!svg::isInRange(drawn[i]) || (drawn[i] <= 0 && drawn.size() == 1))
                return "none";

            if (drawn[i] <= 0)
            {
                drawn[i] = dot;

                if (const auto paired = i ^ 1; paired < drawn.size() && drawn[paired] > dot)
                    drawn[paired] -= dot;
            }
        }

        for (const auto length : drawn)
            period += length;

        const auto count = std::ceil(double(placed.getLength()) / period) * double(drawn.size());

        if (!std::isfinite(count) || count > dashesLeft)
            return "none";

        dashesLeft -= count;
        juce::StringArray written;

        for (const auto length : lengths)
            written.add(svg::writeNumber(length));

        return written.joinIntoString(" ");
    }

    /** A paint as the parser reads it: a gradient of ours, "none", or a colour. */
    juce::String writePaint(const juce::String& paint, juce::Colour fallback)
    {
        if (const auto id = svg::getUrlTarget(paint); id.isNotEmpty())
        {
            if (const auto* gradient = index.find(id, isGradient))
            {
                const auto& written = defineGradient(*gradient);

                if (written.stops > stopReadsLeft)
                    return svg::writeColour(written.firstColour);

                stopReadsLeft -= std::max(1, written.stops);
                return "url(#" + written.id + ")";
            }
        }

        return svg::isNone(paint) ? juce::String("none") : svg::writeColour(svg::readColour(paint, fallback));
    }

    struct WrittenGradient
    {
        juce::String id;
        int stops = 0;
        juce::Colour firstColour = juce::Colours::black;
    };

    const WrittenGradient& defineGradient(const juce::XmlElement& gradient)
    {
        if (const auto known = gradients.find(&gradient); known != gradients.end())
            return known->second;

        auto& written = gradients[&gradient];
        written.id = "g" + juce::String(gradients.size());
        const auto radial = gradient.hasTagNameIgnoringNamespace("radialGradient");
        DrawnElement definition{radial ? DrawnKind::radialGradient : DrawnKind::linearGradient};
        definition.set("id", written.id);

        if (gradient.getStringAttribute("gradientUnits").equalsIgnoreCase("userSpaceOnUse"))
            definition.set("gradientUnits", "userSpaceOnUse");

        static const std::vector<const char*> radialPlaces{"cx", "cy", "r"}, linearPlaces{"x1", "y1", "x2", "y2"};

        for (const auto* name : radial ? radialPlaces : linearPlaces)
            if (const auto length = svg::readDeferredLength(gradient.getStringAttribute(name));
                gradient.hasAttribute(name) && svg::isInRange(length.number))
                definition.set(name, svg::writeLength(length));

        if (const auto transform =
                svg::readTransform(gradient.getStringAttribute("gradientTransform"), DrawingLimits::transformSteps);
            gradient.hasAttribute("gradientTransform") && transform && isInRange(*transform))
            definition.set("gradientTransform", svg::writeTransform(*transform));

        // The parser takes the stops of the element that the gradient links to, then its own.
        const auto holdsStops = [](const juce::XmlElement& element)
        { return element.getChildByName("stop") != nullptr; };

        if (const auto linked = svg::getLinkTarget(gradient.getStringAttribute("xlink:href")); linked.isNotEmpty())
            if (const auto* source = index.find(linked, holdsStops))
                addStops(*source, definition);

        addStops(gradient, definition);
        written.stops = static_cast<int>(definition.children.size());

        if (!definition.children.empty())
            written.firstColour = firstStopColour;

        model.definitions.push_back(std::move(definition));
        return written;
    }

    void addStops(const juce::XmlElement& holder, DrawnElement& definition)
    {
        for (const auto* stop : holder.getChildWithTagNameIterator("stop"))
        {
            if (static_cast<int>(definition.children.size()) >= DrawingLimits::stopsPerGradient)
                return;

            const auto colour = svg::readColour(index.getStyle(*stop, "stop-color").value_or(""), juce::Colours::black);
            const auto opacity = readShare(index.getStyle(*stop, "stop-opacity").value_or("1"), 1.0f);
            const auto offsetText = stop->getStringAttribute("offset");
            auto offset = svg::readFloat(offsetText);
            offset = juce::jlimit(0.0f, 1.0f, offsetText.containsChar('%') ? offset * 0.01f : offset);

            if (definition.children.empty())
                firstStopColour = colour.withMultipliedAlpha(opacity);

            DrawnElement written{DrawnKind::stop};
            written.set("offset", svg::writeNumber(offset));
            written.set("stop-color", svg::writeColour(colour));
            written.set("stop-opacity", svg::writeNumber(opacity));
            definition.children.push_back(std::move(written));
        }
    }

    /** The id of our clipping path for a "clip-path" value: empty for none, and nothing when the drawing's allowance
        of elements has no room for it once more. */
    std::optional<juce::String> findClip(const juce::String& value, const State& state, const Context& context)
    {
        const auto id = svg::getUrlTarget(value);
        std::optional<juce::String> found = juce::String();

        if (id.isNotEmpty())
            index.find(id,
                       [&](const juce::XmlElement& element)
                       {
                           if (!element.hasTagNameIgnoringNamespace("clipPath"))
                               return false;

                           found = defineClip(element, state, context);
                           return !found || found->isNotEmpty();
                       });

        return found;
    }

    struct WrittenClip
    {
        juce::String id;
        bool reading = true;
        double elements = 0, pathCharacters = 0;
    };

    std::optional<juce::String> defineClip(const juce::XmlElement& clip, const State& state, const Context& context)
    {
        const auto key = std::make_tuple(&clip, state.viewBoxW, state.viewBoxH);

        if (const auto known = clips.find(key); known != clips.end())
        {
            auto& written = known->second;

            // A clipping path met again inside itself is a loop, which the parser would follow without end.
            if (written.reading || written.id.isEmpty())
                return juce::String();

            if (written.elements > elementsLeft || written.pathCharacters > pathCharactersLeft)
                return std::nullopt;

            elementsLeft -= written.elements;
            pathCharactersLeft -= written.pathCharacters;
            return written.id;
        }

        clips[key] = {};
        const auto elementsBefore = elementsLeft, charactersBefore = pathCharactersLeft;
        DrawnElement definition{DrawnKind::clipPath};
        auto inner = context;
        inner.insideClip = true;
        readChildren(clip, state, definition, inner, false);

        auto& written = clips[key];
        written.reading = false;
        written.elements = elementsBefore - elementsLeft;
        written.pathCharacters = charactersBefore - pathCharactersLeft;

        if (definition.children.empty())
            return juce::String();

        written.id = "c" + juce::String(++numClips);
        definition.attributes.insert(definition.attributes.begin(), {"id", written.id});
        model.definitions.push_back(std::move(definition));
        return written.id;
    }

    /** The path, text or picture that a use draws, followed through uses of uses. */
    std::optional<DrawnElement> readUse(const juce::XmlElement& use, const State& state, Context context)
    {
        const auto id = svg::getLinkTarget(use.getStringAttribute("xlink:href"));

        if (id.isEmpty())
            return std::nullopt;

        if (const auto* shape = findShape(id, 0))
            return readShape(*shape, use, state, context);

        if (++context.uses > DrawingLimits::referenceDepth)
            return std::nullopt;

        const auto* target = index.find(id,
                                        [](const juce::XmlElement& element)
                                        {
                                            const auto name = getKindName(element);
                                            return name == "text" || name == "tspan" || name == "image";
                                        });

        if (target == nullptr)
            return std::nullopt;

        const auto moved = juce::AffineTransform::translation(svg::readFloat(use.getStringAttribute("x")),
                                                              svg::readFloat(use.getStringAttribute("y")));

        if (getKindName(*target) == "image")
            return readPicture(*target, state, context, &moved);

        return readText(*target, state, context, &moved, DrawnKind::text);
    }

    const juce::XmlElement* findShape(const juce::String& id, int depth)
    {
        if (const auto known = shapes.find(id); known != shapes.end())
            return known->second;

        if (depth >= DrawingLimits::referenceDepth)
            return nullptr;

        shapes[id] = nullptr; // Until found: a use of itself, or of a use of it, draws nothing.
        const juce::XmlElement* found = nullptr;
        index.find(id,
                   [&](const juce::XmlElement& element)
                   {
                       const auto name = getKindName(element);

                       if (isShapeName(name))
                           found = &element;
                       else if (name == "use")
                           found = findShape(svg::getLinkTarget(element.getStringAttribute("xlink:href")), depth + 1);

                       return found != nullptr;
                   });

        return shapes[id] = found;
    }

    std::optional<DrawnElement> readText(const juce::XmlElement& element, const State& state, const Context& context,
                                         const juce::AffineTransform* moved, DrawnKind kind)
    {
        DrawnElement text{kind};
        auto inner = state;

        if (!applyTransform(element, inner, text, moved))
            return std::nullopt;

        // The parser places every run of the element at the first of its positions.
        const auto x = svg::readLengthList(index.getInherited(element, "x"), inner.viewBoxW, 1);
        const auto y = svg::readLengthList(index.getInherited(element, "y"), inner.viewBoxH, 1);
        const auto style = [&](const char* property) { return index.getStyle(element, property); };
        const auto size = svg::readLength(style("font-size").value_or("15"), 1.0f);
        const auto position = juce::Point<float>(x.empty() ? 0.0f : x.front(), y.empty() ? 0.0f : y.front());

        if (!svg::isInRange(size) || !svg::isInRange(position.x) || !svg::isInRange(position.y))
            return std::nullopt;

        text.set("x", svg::writeNumber(position.x));
        text.set("y", svg::writeNumber(position.y));
        text.set("font-size", svg::writeNumber(size));

        if (const auto family = style("font-family").value_or("").unquoted();
            family.isNotEmpty() && family.length() <= DrawingLimits::fontNameCharacters)
            text.set("font-family", family);

        if (style("font-style").value_or("").containsIgnoreCase("italic"))
            text.set("font-style", "italic");

        if (style("font-weight").value_or("").containsIgnoreCase("bold"))
            text.set("font-weight", "bold");

        if (const auto anchor = style("text-anchor").value_or(""); anchor == "middle" || anchor == "end")
            text.set("text-anchor", anchor);

        text.set("fill", svg::writeColour(svg::readColour(style("fill").value_or(""), juce::Colours::black)));
        text.set("fill-opacity", svg::writeNumber(readShare(style("fill-opacity").value_or("1"), 1.0f)));

        for (const auto* child : element.getChildIterator())
        {
            if (child->isTextElement())
            {
                // A run beyond the allowance of characters is cut short; one of none still takes its place.
                const auto whole = child->getText().trim();
                const auto characters = whole.substring(0, std::max(0, textCharactersLeft));

                if ((characters.isNotEmpty() || whole.isEmpty()) && elementsLeft >= 1)
                {
                    textCharactersLeft -= characters.length();
                    DrawnElement run{DrawnKind::characters};
                    run.characters = characters;
                    text.children.push_back(std::move(run));
                    --elementsLeft;
                }
            }
            else if (child->hasTagNameIgnoringNamespace("tspan") && context.depth < DrawingLimits::nesting
                     && elementsLeft >= 1)
            {
                auto inside = context;
                ++inside.depth;

                if (auto run = readText(*child, inner, inside, nullptr, DrawnKind::run))
                {
                    text.children.push_back(std::move(*run));
                    --elementsLeft;
                }
            }
        }

        return text;
    }

    std::optional<DrawnElement> readPicture(const juce::XmlElement& element, const State& state, const Context& context,
                                            const juce::AffineTransform* moved)
    {
        if (context.insideClip)
            return std::nullopt;

        DrawnElement placeholder{DrawnKind::picture};
        auto inner = state;

        if (!applyTransform(element, inner, placeholder))
            return std::nullopt;

        placeholder.attributes.clear(); // The picture's transform goes to the picture itself.
        const auto known = pictures.find(&element);
        const auto picture = known != pictures.end()
                                 ? known->second
                                 : (pictures[&element] = addPicture(element.getStringAttribute("xlink:href")));

        if (picture < 0)
            return std::nullopt;

        // The parser scales the picture to its size as it is shown, in whole pixels, and fits that into its place.
        const auto& image = model.pictures[static_cast<size_t>(picture)];
        const juce::Rectangle<float> place(
            svg::readFloat(element.getStringAttribute("x")), svg::readFloat(element.getStringAttribute("y")),
            svg::readFloat(element.getStringAttribute("width", juce::String(image.getWidth()))),
            svg::readFloat(element.getStringAttribute("height", juce::String(image.getHeight()))));

        if (!isInRange(place) || place.getWidth() < 1.0f || place.getHeight() < 1.0f)
            return std::nullopt;

        PicturePlace where{picture, static_cast<int>(place.getWidth()), static_cast<int>(place.getHeight()), {}};
        const auto placement =
            juce::RectanglePlacement(svg::readPlacement(element.getStringAttribute("preserveAspectRatio").trim()));
        where.transform =
            placement.getTransformToFit({float(where.width), float(where.height)}, place).followedBy(inner.transform);

        if (moved != nullptr)
            where.transform = where.transform.followedBy(*moved);

        if (!isInRange(where.transform)
            || !isInRange(
                juce::Rectangle<float>(float(where.width), float(where.height)).transformedBy(where.transform)))
            return std::nullopt;

        // Drawing a picture costs about as much as drawing a tile's worth of shapes.
        if (elementsLeft < DrawingLimits::elementsPerPicture)
            return std::nullopt;

        elementsLeft -= DrawingLimits::elementsPerPicture - 1;
        placeholder.set("id", "p" + juce::String(model.places.size()));
        model.places.push_back(where);
        return placeholder;
    }

    int addPicture(const juce::String& link)
    {
        auto picture = decodePictureLink(link, pixelsLeft);

        if (!picture.isValid())
            return -1;

        model.pictures.push_back(std::move(picture));
        return static_cast<int>(model.pictures.size()) - 1;
    }

    const juce::XmlElement& root;
    const DrawingIndex index;
    DrawingModel model;

    double elementsLeft = DrawingLimits::parsedElements;
    double pathCharactersLeft = DrawingLimits::pathCharacters;
    double dashesLeft = DrawingLimits::dashes;
    double stopReadsLeft = DrawingLimits::stopReads;
    int textCharactersLeft = DrawingLimits::textCharacters;
    std::int64_t pixelsLeft = DrawingLimits::decodedPixels;

    std::map<const juce::XmlElement*, juce::Path> paths;
    std::map<const juce::XmlElement*, std::pair<juce::String, double>> writtenPaths;
    std::map<const juce::XmlElement*, WrittenGradient> gradients;
    std::map<std::tuple<const juce::XmlElement*, float, float>, WrittenClip> clips;
    std::map<juce::String, const juce::XmlElement*> shapes;
    std::map<const juce::XmlElement*, int> pictures;
    juce::Colour firstStopColour;
    int numClips = 0;
};
} // namespace

std::optional<DrawingModel> readDrawing(const juce::XmlElement& flattened)
{
    return Reader(flattened).read();
}
} // namespace ostrel
