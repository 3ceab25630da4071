/*
 * Turns an SVG file into a drawable in stages, each of which can end the load with null. The XML
 * is checked for its root and size and its styles are flattened, then it becomes a model, and
 * fresh SVG written from that model is what the framework parses.
 */
#include "images/DrawingFile.h"

#include "images/drawing/DrawingExtent.h"
#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPictures.h"
#include "images/drawing/DrawingReader.h"
#include "images/drawing/DrawingVocabulary.h"
#include "images/drawing/DrawingWriter.h"
#include "images/drawing/StyleFlattening.h"
#include "storage/Xml.h"

namespace ostrel
{
namespace
{
/** Counts elements and runs of text, and stops once there are more than `limit`. */
int countNodes(const juce::XmlElement& element, int limit)
{
    // The result never exceeds `limit` + 1: with a limit of 3, a root with five leaves counts 1,
    // 2, 3, 4 and stops.
    int count = 1;

    for (auto* child = element.getFirstChildElement(); child != nullptr && count <= limit;
         child = child->getNextElement())
        count += countNodes(*child, limit - count);

    return count;
}
} // namespace

std::unique_ptr<juce::Drawable> loadDrawingFile(const juce::File& file)
{
    if (file.getSize() > DrawingLimits::fileBytes)
        return nullptr;

    const auto xml = loadXmlFile(file, getDrawingVocabulary());

    if (xml == nullptr || getKindName(*xml) != "svg"
        || countNodes(*xml, DrawingLimits::elements) > DrawingLimits::elements || !flattenStyles(*xml))
        return nullptr;

    const auto model = readDrawing(*xml);

    if (!model)
        return nullptr;

    const auto written = writeDrawing(*model);
    auto drawing = juce::Drawable::createFromSVG(*written);

    if (drawing == nullptr)
        return nullptr;

    const juce::Rectangle<float> view(DrawingLimits::largestViewWidth, DrawingLimits::largestViewHeight);
    placePictures(*drawing, *model, view);

    // Measured after the pictures are placed, so that their extent counts too.
    if (!hasBoundedExtent(*drawing, view))
        return nullptr;

    return drawing;
}
} // namespace ostrel
