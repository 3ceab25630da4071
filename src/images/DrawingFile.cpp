#include "images/DrawingFile.h"

#include "images/drawing/DashGuard.h"
#include "images/drawing/DrawingCosts.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPictures.h"
#include "images/drawing/StyleFlattening.h"
#include "storage/Xml.h"

namespace ostrel
{
namespace
{
bool drawsNothingAtTheEnd(juce::juce_wchar character)
{
    return juce::CharacterFunctions::isWhitespace(character) || character == ','
           || juce::String("HhVv").containsChar(character);
}

void trimAllPathData(juce::XmlElement& element)
{
    if (element.hasAttribute("d"))
        element.setAttribute("d", trimPathData(element.getStringAttribute("d")));

    for (auto* child : element.getChildIterator())
        trimAllPathData(*child);
}

/** Counts elements and runs of text, and stops once there are more than `limit`. */
int countNodes(const juce::XmlElement& element, int limit)
{
    int count = 1;

    for (auto* child = element.getFirstChildElement(); child != nullptr && count <= limit;
         child = child->getNextElement())
        count += countNodes(*child, limit - count);

    return count;
}

/** Rewrites the drawing into one that the framework's parser reads at a bounded cost; false if it is over a limit. */
bool makeSafeToParse(juce::XmlElement& drawing)
{
    if (countNodes(drawing, DrawingLimits::elements) > DrawingLimits::elements)
        return false;

    trimAllPathData(drawing);

    if (!flattenStyles(drawing))
        return false;

    dropExcess(drawing);
    return settleReferences(drawing, checkPictures(drawing));
}
} // namespace

juce::String trimPathData(const juce::String& data)
{
    auto end = data.getCharPointer().findTerminatingNull();
    const auto start = data.getCharPointer();

    while (end != start && drawsNothingAtTheEnd(*(end - 1)))
        --end;

    return {start, end};
}

std::unique_ptr<juce::Drawable> loadDrawingFile(const juce::File& file)
{
    if (file.getSize() > DrawingLimits::fileBytes)
        return nullptr;

    const auto xml = loadXmlFile(file);

    if (xml == nullptr || !xml->hasTagName("svg") || !makeSafeToParse(*xml))
        return nullptr;

    DashGuard dashes(*xml);

    if (dashes.holdsDashes())
    {
        const auto counted = juce::Drawable::createFromSVG(*xml);

        if (counted == nullptr)
            return nullptr;

        dashes.release(*counted);
    }

    return juce::Drawable::createFromSVG(*xml);
}
} // namespace ostrel
