#include "images/drawing/DrawingReader.h"

#include "images/DrawingFile.h"
#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPaints.h"
#include "images/drawing/DrawingPictures.h"
#include "images/drawing/DrawingState.h"
#include "images/drawing/DrawingWriter.h"
#include "images/drawing/ShapeGeometry.h"
#include "images/drawing/SvgSyntax.h"
#include "images/drawing/SvgValues.h"
#include "images/drawing/TextReader.h"

#include <cmath>
#include <map>
#include <tuple>

namespace ostrel
{
namespace
{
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

class Reader
{
public:
    explicit Reader(const juce::XmlElement& drawing) : root(drawing), index(drawing) {}

    std::optional<DrawingModel> read()
    {
        auto drawing = readNested(root, DrawingState{}, Context{});

        if (!drawing)
            return std::nullopt;

        if (svg::isNone(root.getStringAttribute("display")))
            drawing->set("display", "none");

        model.root = std::move(*drawing);
        return std::move(model);
    }

private:
    void readChildren(const juce::XmlElement& parent, const DrawingState& state, DrawnElement& into,
                      const Context& context, bool withClips = true)
    {
        if (context.depth >= DrawingLimits::nesting)
            return;

        for (const auto* child : parent.getChildIterator())
            if (!child->isTextElement())
                if (auto drawn = readElement(*child, state, context, withClips))
                    into.children.push_back(std::move(*drawn));
    }

    std::optional<DrawnElement> readElement(const juce::XmlElement& element, const DrawingState& state, Context context,
                                            bool withClips)
    {
        if (budget.elements < 1)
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
            drawn = readTextElement(element, index, state, nullptr, DrawnKind::text, context.depth, budget);
        else if (name == "image")
            drawn = readPicture(element, state, context, nullptr);

        if (!drawn)
            return std::nullopt;

        --budget.elements;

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

    std::optional<DrawnElement> readGroup(const juce::XmlElement& element, const DrawingState& state,
                                          const Context& context)
    {
        DrawnElement group{DrawnKind::group};
        auto inner = state;

        if (!inner.applyOwnTransform(element, group))
            return std::nullopt;

        readChildren(element, inner, group, context);
        return group;
    }

    std::optional<DrawnElement> readNested(const juce::XmlElement& element, const DrawingState& state,
                                           const Context& context)
    {
        DrawnElement drawing{DrawnKind::drawing};
        auto inner = state;

        if (!inner.applyOwnTransform(element, drawing))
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
                || !svg::isInRange(juce::Rectangle<float>(box[0], box[1], box[2], box[3])))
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

                    if (!svg::isInRange(inner.transform))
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
                                          const DrawingState& state, const Context& context)
    {
        juce::Path path;

        if (!buildShapePath(geometry, index, state.viewBoxW, state.viewBoxH, budget.pathCharacters, paths, path))
            return std::nullopt;

        DrawnElement shape{DrawnKind::path};
        auto inner = state;

        if (!inner.applyOwnTransform(styled, shape))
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

        if (!svg::isInRange(placed.getBounds()) || length > budget.pathCharacters)
            return std::nullopt;

        budget.pathCharacters -= length;
        shape.set("d", data);

        if (!path.isUsingNonZeroWinding())
            shape.set("fill-rule", "evenodd");

        if (!paints.write(styled, inner.viewBoxW, path, placed, !context.insideClip, shape))
            return std::nullopt;

        return shape;
    }

    /** The id of our clipping path for a "clip-path" value: empty for none, and nothing when the drawing's allowance
        of elements has no room for it once more. */
    std::optional<juce::String> findClip(const juce::String& value, const DrawingState& state, const Context& context)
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

    std::optional<juce::String> defineClip(const juce::XmlElement& clip, const DrawingState& state,
                                           const Context& context)
    {
        const auto key = std::make_tuple(&clip, state.viewBoxW, state.viewBoxH);

        if (const auto known = clips.find(key); known != clips.end())
        {
            auto& written = known->second;

            // A clipping path met again inside itself is a loop, which the parser would follow without end.
            if (written.reading || written.id.isEmpty())
                return juce::String();

            if (written.elements > budget.elements || written.pathCharacters > budget.pathCharacters)
                return std::nullopt;

            budget.elements -= written.elements;
            budget.pathCharacters -= written.pathCharacters;
            return written.id;
        }

        clips[key] = {};
        const auto elementsBefore = budget.elements, charactersBefore = budget.pathCharacters;
        DrawnElement definition{DrawnKind::clipPath};
        auto inner = context;
        inner.insideClip = true;
        readChildren(clip, state, definition, inner, false);

        auto& written = clips[key];
        written.reading = false;
        written.elements = elementsBefore - budget.elements;
        written.pathCharacters = charactersBefore - budget.pathCharacters;

        if (definition.children.empty())
            return juce::String();

        written.id = "c" + juce::String(++numClips);
        definition.attributes.insert(definition.attributes.begin(), {"id", written.id});
        model.definitions.push_back(std::move(definition));
        return written.id;
    }

    /** The path, text or picture that a use draws, followed through uses of uses. */
    std::optional<DrawnElement> readUse(const juce::XmlElement& use, const DrawingState& state, Context context)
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

        return readTextElement(*target, index, state, &moved, DrawnKind::text, context.depth, budget);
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

    std::optional<DrawnElement> readPicture(const juce::XmlElement& element, const DrawingState& state,
                                            const Context& context, const juce::AffineTransform* moved)
    {
        if (context.insideClip)
            return std::nullopt;

        DrawnElement placeholder{DrawnKind::picture};
        auto inner = state;

        if (!inner.applyOwnTransform(element, placeholder))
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

        if (!svg::isInRange(place) || place.getWidth() < 1.0f || place.getHeight() < 1.0f)
            return std::nullopt;

        PicturePlace where{picture, static_cast<int>(place.getWidth()), static_cast<int>(place.getHeight()), {}};
        const auto placement =
            juce::RectanglePlacement(svg::readPlacement(element.getStringAttribute("preserveAspectRatio").trim()));
        where.transform =
            placement.getTransformToFit({float(where.width), float(where.height)}, place).followedBy(inner.transform);

        if (moved != nullptr)
            where.transform = where.transform.followedBy(*moved);

        if (!svg::isInRange(where.transform)
            || !svg::isInRange(
                juce::Rectangle<float>(float(where.width), float(where.height)).transformedBy(where.transform)))
            return std::nullopt;

        // Drawing a picture costs about as much as drawing a tile's worth of shapes.
        if (budget.elements < DrawingLimits::elementsPerPicture)
            return std::nullopt;

        budget.elements -= DrawingLimits::elementsPerPicture - 1;
        placeholder.set("id", "p" + juce::String(model.places.size()));
        model.places.push_back(where);
        return placeholder;
    }

    int addPicture(const juce::String& link)
    {
        auto picture = decodePictureLink(link, budget.pixels);

        if (!picture.isValid())
            return -1;

        model.pictures.push_back(std::move(picture));
        return static_cast<int>(model.pictures.size()) - 1;
    }

    const juce::XmlElement& root;
    const DrawingIndex index;
    DrawingModel model;
    DrawingPaints paints{index, model.definitions};

    DrawingBudget budget{DrawingLimits::parsedElements, DrawingLimits::pathCharacters, DrawingLimits::textCharacters,
                         DrawingLimits::decodedPixels};

    std::map<const juce::XmlElement*, juce::Path> paths;
    std::map<const juce::XmlElement*, std::pair<juce::String, double>> writtenPaths;
    std::map<std::tuple<const juce::XmlElement*, float, float>, WrittenClip> clips;
    std::map<juce::String, const juce::XmlElement*> shapes;
    std::map<const juce::XmlElement*, int> pictures;
    int numClips = 0;
};
} // namespace

std::optional<DrawingModel> readDrawing(const juce::XmlElement& flattened)
{
    return Reader(flattened).read();
}
} // namespace ostrel
