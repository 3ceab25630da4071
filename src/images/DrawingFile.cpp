#include "images/DrawingFile.h"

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
    const auto xml = loadXmlFile(file);

    if (xml == nullptr || !xml->hasTagName("svg"))
        return nullptr;

    trimAllPathData(*xml);
    return juce::Drawable::createFromSVG(*xml);
}
} // namespace ostrel
