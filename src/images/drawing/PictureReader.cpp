/*
 * Turns an image element into an empty placeholder, and records in the model which decoded picture
 * belongs there, at what size and through which transform. Reading first settles the element's
 * transform, then gets the picture's index, then fits the picture into its place. Decoded pictures
 * are cached by element and by link, and the elements are known by address, so they must outlive
 * the reader. The pixel allowance belongs to the caller and carries over from one picture to the
 * next.
 */
#include "images/drawing/PictureReader.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/DrawingPictures.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
PictureReader::PictureReader(const DrawingIndex& drawingIndex, DrawingModel& drawingModel,
                             ReaderAllowances& drawingBudget)
    : index(drawingIndex), model(drawingModel), budget(drawingBudget)
{}

std::optional<DrawnElement> PictureReader::read(const juce::XmlElement& element, const DrawingState& state,
                                                const juce::AffineTransform* moved)
{
    DrawnElement placeholder{DrawnKind::picture};
    auto inner = state;

    // Works on a copy of the state, so the caller's transform stays as it was, and comes before
    // decoding, so a refused element costs no pixels.
    if (!inner.applyOwnTransform(element, index, placeholder))
        return std::nullopt;

    placeholder.attributes.clear(); // The picture's transform goes to the picture itself.
    const auto picture = decode(element);

    if (picture < 0)
        return std::nullopt;

    // The parser scales the picture to its size as it is shown, in whole pixels, and fits that into its place.
    const auto& image = model.pictures[static_cast<size_t>(picture)];
    // A missing width or height falls back to the picture's own, which is why the picture is
    // decoded first.
    const juce::Rectangle<float> place(
        svg::readFloat(element.getStringAttribute("x")), svg::readFloat(element.getStringAttribute("y")),
        svg::readFloat(element.getStringAttribute("width", juce::String(image.getWidth()))),
        svg::readFloat(element.getStringAttribute("height", juce::String(image.getHeight()))));

    if (!svg::isInRange(place) || place.getWidth() < 1.0f || place.getHeight() < 1.0f)
        return std::nullopt;

    // The cast drops fractions, so a place of 100.6 by 50.2 gives 100 by 50 pixels, and the
    // transform makes up the difference. A side below 1 would become 0 here, hence the check
    // above.
    PicturePlace where{picture, static_cast<int>(place.getWidth()), static_cast<int>(place.getHeight()), {}};
    const auto placement =
        juce::RectanglePlacement(svg::readPlacement(element.getStringAttribute("preserveAspectRatio").trim()));
    where.transform =
        placement.getTransformToFit({float(where.width), float(where.height)}, place).followedBy(inner.transform);

    if (moved != nullptr)
        where.transform = where.transform.followedBy(*moved);

    // Checked again because the transforms together can take a place that was in range out of it.
    if (!svg::isInRange(where.transform)
        || !svg::isInRange(
            juce::Rectangle<float>(float(where.width), float(where.height)).transformedBy(where.transform)))
        return std::nullopt;

    // The number is the index that the place is about to get, "p0" for the first, so the id must
    // be made before the push.
    placeholder.set("id", "p" + juce::String(model.places.size()));
    model.places.push_back(where);
    return placeholder;
}

int PictureReader::decode(const juce::XmlElement& element)
{
    // The index may be -1, as failures are remembered too.
    if (const auto known = pictures.find(&element); known != pictures.end())
        return known->second;

    // The same picture in many places is decoded once, and counts its pixels once.
    const auto link = element.getStringAttribute("xlink:href");

    if (const auto known = links.find(link); known != links.end())
        return pictures[&element] = known->second;

    auto picture = decodePictureLink(link, budget.pixels);
    budget.isOver = budget.isOver || budget.pixels < 0;

    // Stored under both keys, so that a link that failed is not decoded again for other elements.
    if (!picture.isValid() || budget.isOver)
        return pictures[&element] = links[link] = -1;

    model.pictures.push_back(std::move(picture));
    return pictures[&element] = links[link] = static_cast<int>(model.pictures.size()) - 1;
}
} // namespace ostrel
