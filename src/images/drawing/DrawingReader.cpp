#include "images/drawing/DrawingReader.h"

#include "images/drawing/ClipReader.h"
#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPaints.h"
#include "images/drawing/DrawingState.h"
#include "images/drawing/DrawingWriter.h"
#include "images/drawing/PictureReader.h"
#include "images/drawing/ShapeReader.h"
#include "images/drawing/SvgSyntax.h"
#include "images/drawing/SvgValues.h"
#include "images/drawing/TextReader.h"

#include <map>

namespace ostrel
{
namespace
{
/** Where an element lies as it is read: how deep, through how many uses, whether inside a clipping path, and which
    clip the element above it carries in the drawing that we write. */
struct Context
{
    int depth = 0;
    int uses = 0;
    bool insideClip = false;
    juce::String clipAbove;
};

bool isShapeName(const juce::String& name)
{
    static const juce::StringArray shapes{"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    return shapes.contains(name);
}

bool isDrawnName(const juce::String& name)
{
    static const juce::StringArray others{"use", "g", "a", "switch", "svg", "text", "image"};
    return isShapeName(name) || others.contains(name);
}

/** Reads the elements of a drawing, each by its kind, handing shapes, clipping paths and pictures each to a reader of
    its own, and ends the read at the first allowance that has no room left. */
class Reader
{
public:
    explicit Reader(const juce::XmlElement& drawing) : root(drawing), index(drawing) {}

    std::optional<DrawingModel> read()
    {
        auto drawing = readNested(root, DrawingState{}, Context{});

        if (!drawing || budget.isOver)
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
        for (const auto* child : parent.getChildIterator())
        {
            if (child->isTextElement())
                continue;

            // Deeper than any drawing needs; the index holds nothing of what lies below.
            if (context.depth >= DrawingLimits::nesting)
            {
                budget.isOver = true;
                return;
            }

            if (auto drawn = readElement(*child, state, context, withClips))
                into.children.push_back(std::move(*drawn));

            if (budget.isOver)
                return;
        }
    }

    std::optional<DrawnElement> readElement(const juce::XmlElement& element, const DrawingState& state, Context context,
                                            bool withClips)
    {
        const auto name = getKindName(element);

        if (!isDrawnName(name))
            return std::nullopt;

        ++context.depth;

        // The parser gives every element the clip of the element above it as well: a clip on a group draws only
        // through the shapes inside, each clipped by it, since a group that is drawn inside another leaves its own
        // clip out. So each element counts its clip, but states it only where it differs from what the element
        // above it carries in the drawing that we write, from which the parser gives it again.
        juce::String clip;

        if (const auto value = withClips ? index.getStyle(element, "clip-path") : std::nullopt;
            value && value->isNotEmpty())
        {
            clipContext = context;
            const auto id = clips.find(*value, state);

            if (!id)
                return std::nullopt;

            clip = id->isEmpty() ? juce::String() : "url(#" + *id + ")";
        }

        const auto clipStated = withClips && clip != context.clipAbove;
        context.clipAbove = clip;

        std::optional<DrawnElement> drawn;

        if (isShapeName(name))
            drawn = shapes.read(element, element, state, context.insideClip);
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
        else if (name == "image" && !context.insideClip)
            drawn = pictures.read(element, state, nullptr);

        if (!drawn || !budget.take(budget.elements, 1.0))
            return std::nullopt;

        // What the parser reads of every element that it draws, from the element or from above it.
        if (const auto display = index.getStyle(element, "display"))
            drawn->set("display", svg::isNone(*display) ? "none" : "inline");

        if (clipStated)
            drawn->set("clip-path", clip.isEmpty() ? juce::String("none") : clip);

        return drawn;
    }

    std::optional<DrawnElement> readGroup(const juce::XmlElement& element, const DrawingState& state,
                                          const Context& context)
    {
        DrawnElement group{DrawnKind::group};
        auto inner = state;

        if (!inner.applyOwnTransform(element, index, group))
            return std::nullopt;

        readChildren(element, inner, group, context);
        return group;
    }

    std::optional<DrawnElement> readNested(const juce::XmlElement& element, const DrawingState& state,
                                           const Context& context)
    {
        DrawnElement drawing{DrawnKind::drawing};
        auto inner = state;

        if (!inner.applyOwnTransform(element, index, drawing))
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
            if (!readViewBox(element, state, inner, drawing))
                return std::nullopt;
        }
        else
        {
            inner.viewBoxW = state.viewBoxW == 0.0f ? inner.width : inner.viewBoxW;
            inner.viewBoxH = state.viewBoxH == 0.0f ? inner.height : inner.viewBoxH;
        }

        readChildren(element, inner, drawing, context);
        return drawing;
    }

    /** The view box of a nested drawing and the placement of its content in it; false if out of range. */
    static bool readViewBox(const juce::XmlElement& element, const DrawingState& state, DrawingState& inner,
                            DrawnElement& drawing)
    {
        const auto box = svg::readLengthList(element.getStringAttribute("viewBox"), state.viewBoxW, 4);

        if (box.size() < 4 || !(box[2] > 0) || !(box[3] > 0)
            || !svg::isInRange(juce::Rectangle<float>(box[0], box[1], box[2], box[3])))
        {
            drawing.set("viewBox", "0 0 0 0"); // Read as no view box, as the original was.
            return true;
        }

        inner.viewBoxW = box[2];
        inner.viewBoxH = box[3];
        drawing.set("viewBox", svg::writeNumber(box[0]) + " " + svg::writeNumber(box[1]) + " "
                                   + svg::writeNumber(box[2]) + " " + svg::writeNumber(box[3]));

        if (const auto flags = svg::readPlacement(element.getStringAttribute("preserveAspectRatio").trim()))
        {
            inner.transform = juce::RectanglePlacement(flags)
                                  .getTransformToFit({box[0], box[1], box[2], box[3]}, {inner.width, inner.height})
                                  .followedBy(inner.transform);
            drawing.set("preserveAspectRatio", writePlacement(flags));
            return svg::isInRange(inner.transform);
        }

        return true;
    }

    /** What a clipping path holds, read with the state of the element that it clips. */
    void readClipContent(const juce::XmlElement& clip, const DrawingState& state, DrawnElement& into)
    {
        auto inside = clipContext;
        inside.insideClip = true;
        inside.clipAbove = {};
        readChildren(clip, state, into, inside, false);
    }

    /** The path, text or picture that a use draws, followed through uses of uses. */
    std::optional<DrawnElement> readUse(const juce::XmlElement& use, const DrawingState& state, Context context)
    {
        const auto id = svg::getLinkTarget(use.getStringAttribute("xlink:href"));

        if (id.isEmpty())
            return std::nullopt;

        if (const auto* shape = findShape(id, 0))
            return shapes.read(*shape, use, state, context.insideClip);

        if (++context.uses > DrawingLimits::referenceDepth)
            return std::nullopt;

        const auto* target = findDrawnTarget(id);

        if (target == nullptr)
            return std::nullopt;

        const auto moved = juce::AffineTransform::translation(svg::readFloat(use.getStringAttribute("x")),
                                                              svg::readFloat(use.getStringAttribute("y")));

        if (getKindName(*target) == "image")
            return context.insideClip ? std::nullopt : pictures.read(*target, state, &moved);

        return readTextElement(*target, index, state, &moved, DrawnKind::text, context.depth, budget);
    }

    /** The first text, run or picture of the id, found once for the drawing. */
    const juce::XmlElement* findDrawnTarget(const juce::String& id)
    {
        if (const auto known = targets.find(id); known != targets.end())
            return known->second;

        return targets[id] = index.find(id,
                                        [](const juce::XmlElement& element)
                                        {
                                            const auto name = getKindName(element);
                                            return name == "text" || name == "tspan" || name == "image";
                                        });
    }

    const juce::XmlElement* findShape(const juce::String& id, int depth)
    {
        if (const auto known = shapesById.find(id); known != shapesById.end())
            return known->second;

        if (depth >= DrawingLimits::referenceDepth)
            return nullptr;

        shapesById[id] = nullptr; // Until found: a use of itself, or of a use of it, draws nothing.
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

        return shapesById[id] = found;
    }

    const juce::XmlElement& root;
    const DrawingIndex index;
    DrawingModel model;
    ReaderAllowances budget{double(DrawingLimits::elements), double(DrawingLimits::writtenPathCharacters),
                            DrawingLimits::decodedPixels, DrawingLimits::referenceLookUps};
    DrawingPaints paints{index, model.definitions, budget};

    ShapeReader shapes{index, paints, budget};
    ClipReader clips{index, model.definitions, budget,
                     [this](const juce::XmlElement& clip, const DrawingState& state, DrawnElement& into)
                     { readClipContent(clip, state, into); }};
    PictureReader pictures{index, model, budget};
    std::map<juce::String, const juce::XmlElement*> shapesById, targets;

    /** Where the element whose clipping path is being read lies. */
    Context clipContext;
};
} // namespace

std::optional<DrawingModel> readDrawing(const juce::XmlElement& flattened)
{
    return Reader(flattened).read();
}
} // namespace ostrel
