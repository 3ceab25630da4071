#include "images/drawing/ParserWork.h"

#include "images/drawing/DrawingLimits.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
namespace
{
/** The id that a "url(#id)" value refers to, or nothing: all that our writer writes of a reference. */
juce::String getReferredId(const juce::String& value)
{
    if (!value.startsWith("url(#"))
        return {};

    return value.fromFirstOccurrenceOf("#", false, false).upToFirstOccurrenceOf(")", false, false);
}

/** Numbers in path data as our writer writes them, two to a point. */
double countPoints(const juce::String& data)
{
    double numbers = 0;
    bool inNumber = false;

    for (auto character = data.getCharPointer(); !character.isEmpty(); ++character)
    {
        const auto c = *character;
        const auto partOfNumber = juce::CharacterFunctions::isDigit(c) || c == '.' || c == '-' || c == 'e';
        numbers += partOfNumber && !inNumber;
        inNumber = partOfNumber;
    }

    return numbers / 2;
}

bool isStroked(const juce::XmlElement& element)
{
    const auto stroke = element.getStringAttribute("stroke");
    return stroke.isNotEmpty() && stroke != "none" && element.getDoubleAttribute("stroke-width", 1.0) > 0.0;
}
} // namespace

ParserWork::ParserWork(const juce::XmlElement& written)
{
    indexIds(written);
    parseChildren(written, false, true);
}

bool ParserWork::isWithinBounds() const
{
    return !isOver();
}

bool ParserWork::isOver() const
{
    return elements > DrawingLimits::builtElements || pathPoints > DrawingLimits::builtPathPoints
           || strokedLines > DrawingLimits::builtStrokedLines || stops > DrawingLimits::builtStops
           || lettersInClips > DrawingLimits::lettersInClips || lookUpSteps > DrawingLimits::lookUpSteps;
}

void ParserWork::indexIds(const juce::XmlElement& element)
{
    for (const auto* child : element.getChildIterator())
    {
        ++elementsSeen;

        // The stops of every gradient are held as elements, whether or not a paint copies them.
        if (child->hasTagName("stop"))
            ++stops;

        // The parser takes the first element of an id that is not a "defs", searching from the top each time.
        if (const auto id = child->getStringAttribute("id"); id.isNotEmpty() && !child->hasTagName("defs"))
            ids.try_emplace(id, Target{child, elementsSeen});

        indexIds(*child);
    }
}

const juce::XmlElement* ParserWork::lookUp(const juce::String& reference)
{
    const auto id = getReferredId(reference);

    if (id.isEmpty())
        return nullptr;

    const auto found = ids.find(id);
    lookUpSteps += found != ids.end() ? found->second.position : elementsSeen;
    return found != ids.end() ? found->second.element : nullptr;
}

void ParserWork::parseChildren(const juce::XmlElement& parent, bool insideClip, bool parsesClips)
{
    for (const auto* child : parent.getChildIterator())
    {
        if (isOver())
            return;

        parseElement(*child, insideClip, parsesClips);
    }
}

void ParserWork::parseElement(const juce::XmlElement& element, bool insideClip, bool parsesClips)
{
    if (element.isTextElement())
    {
        if (insideClip)
            lettersInClips += element.getText().length();

        return;
    }

    // Definitions are parsed where a paint or a clip refers to them.
    if (element.hasTagName("defs"))
        return;

    ++elements;

    if (element.hasTagName("path"))
        countPath(element);

    countPaint(element.getStringAttribute("fill"));
    countPaint(element.getStringAttribute("stroke"));

    // The parser makes a clipping path anew for each element that names it, and makes its outline at each paint.
    if (const auto* clip = parsesClips ? lookUp(element.getStringAttribute("clip-path")) : nullptr;
        clip != nullptr && clip->hasTagName("clipPath") && clipsAtWork.insert(clip).second)
    {
        parseChildren(*clip, true, false);
        clipsAtWork.erase(clip);
    }

    parseChildren(element, insideClip, true);
}

void ParserWork::countPath(const juce::XmlElement& path)
{
    auto known = paths.find(&path);

    if (known == paths.end())
    {
        const auto data = path.getStringAttribute("d");
        double lines = 0;

        if (isStroked(path))
        {
            // Stroked in the path's own units, to four times the measuring tolerance, as the framework strokes.
            const auto parsed = juce::Drawable::parseSVGPath(data);
            const auto tolerance = juce::Path::defaultToleranceForMeasurement / 4.0f;

            for (juce::PathFlatteningIterator line(parsed, {}, tolerance);
                 line.next() && lines <= DrawingLimits::builtStrokedLines;)
                ++lines;
        }

        known = paths.emplace(&path, std::make_pair(countPoints(data), lines)).first;
    }

    pathPoints += known->second.first;
    strokedLines += known->second.second;
}

void ParserWork::countPaint(const juce::String& paint)
{
    // The parser copies a gradient's stops for each paint that refers to it.
    if (const auto* gradient = lookUp(paint))
        stops += gradient->getNumChildElements();
}
} // namespace ostrel
