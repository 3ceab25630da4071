#include "images/drawing/DrawingPictures.h"

#include "images/ImageDecoder.h"
#include "images/ImageHeader.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace ostrel
{
namespace
{
/** The bytes of a "data:" link of a PNG or JPEG in base64; else nothing. */
juce::MemoryBlock readDataLink(const juce::String& link)
{
    const auto comma = link.indexOfChar(',');
    const auto format = link.substring(5, comma).trim();
    const auto semicolon = format.indexOfChar(';');
    const auto mime = format.substring(0, semicolon).trim();
    juce::MemoryOutputStream bytes;
    auto base64 = link.substring(comma + 1);

    if (base64.containsAnyOf("\t\n\r "))
        base64 = base64.removeCharacters("\t\n\r ");

    if (format.substring(semicolon + 1).trim().equalsIgnoreCase("base64")
        && (mime.equalsIgnoreCase("image/png") || mime.equalsIgnoreCase("image/jpeg"))
        && juce::Base64::convertFromBase64(bytes, base64))
        return bytes.getMemoryBlock();

    return {};
}

/** Whether the framework's reader would give the PNG an alpha channel: one in its colour type, or a chunk of
    transparency before its pixels. */
bool hasPngAlpha(const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    const auto size = bytes.getSize();

    if (size < 33 || (data[25] & 4) != 0)
        return true;

    for (size_t at = 8; at + 8 <= size;)
    {
        const auto length = juce::ByteOrder::bigEndianInt(data + at);
        const auto name = juce::String::fromUTF8(reinterpret_cast<const char*>(data + at + 4), 4);

        if (name == "tRNS")
            return true;

        if (name == "IDAT" || length > size - at)
            return false;

        at += size_t{length} + 12;
    }

    return false;
}

/** Calls `visit` for each drawable in the drawing with the transform from its own units to the drawing's. */
void forEachDrawable(juce::Drawable& drawable, const juce::AffineTransform& above,
                     const std::function<void(juce::Drawable&, const juce::AffineTransform&)>& visit)
{
    const auto transform = drawable.getTransform().followedBy(above);
    visit(drawable, transform);

    for (auto* child : drawable.getChildren())
        if (auto* inner = dynamic_cast<juce::Drawable*>(child))
            forEachDrawable(*inner, transform, visit);
}

/** How far one pixel of the picture reaches along each of its sides, in pixels of the view. */
juce::Point<double> getPixelReach(const juce::AffineTransform& toView)
{
    return {std::hypot(double(toView.mat00), double(toView.mat10)),
            std::hypot(double(toView.mat01), double(toView.mat11))};
}
} // namespace

juce::Image decodePictureLink(const juce::String& link, std::int64_t& pixelsLeft)
{
    if (!link.startsWith("data:"))
        return {};

    const auto bytes = readDataLink(link);
    juce::MemoryInputStream stream(bytes, false);
    const auto size = bytes.isEmpty() ? std::nullopt : readImageSize(stream);

    // Decoding costs time in proportion to the pixels that the header declares, so they are counted first.
    if (!size)
        return {};

    if (std::int64_t{size->width} * size->height > pixelsLeft)
    {
        pixelsLeft = -1;
        return {};
    }

    pixelsLeft -= std::int64_t{size->width} * size->height;
    auto picture = decodeImage(bytes);

    // The framework reads a JPEG, and a PNG without transparency, into pixels of no alpha channel, whose edges blend
    // with what lies outside them otherwise when the parser scales them.
    const auto first = static_cast<const juce::uint8*>(bytes.getData())[0];

    if (picture.isValid() && picture.hasAlphaChannel() && (first == 0xff || (first == 0x89 && !hasPngAlpha(bytes))))
        picture = picture.convertedToFormat(juce::Image::RGB);

    return picture;
}

void placePictures(juce::Drawable& drawing, const DrawingModel& model, juce::Rectangle<float> view)
{
    std::vector<juce::DrawableComposite*> places;
    forEachDrawable(drawing, {},
                    [&places](juce::Drawable& drawable, const juce::AffineTransform&)
                    {
                        if (auto* place = dynamic_cast<juce::DrawableComposite*>(&drawable);
                            place != nullptr && drawable.getComponentID().startsWithChar('p'))
                            places.push_back(place);
                    });

    // The parser scales each picture to the whole pixels of its place, then draws those through the place's transform.
    auto bounds = drawing.getDrawableBounds();

    for (const auto& where : model.places)
        bounds = bounds.getUnion(
            juce::Rectangle<float>(float(where.width), float(where.height)).transformedBy(where.transform));

    if (bounds.isEmpty())
        return;

    // A place is kept at the parser's pixels where the largest view that the drawing fills shows them all; else at
    // the fewer pixels that it needs there, so that a picture shown huge is never made huge.
    const auto scale = std::max(view.getWidth() / bounds.getWidth(), view.getHeight() / bounds.getHeight());
    std::map<std::tuple<int, int, int>, juce::Image> kept;
    std::vector<juce::Image> shown;

    for (const auto& where : model.places)
    {
        const auto& picture = model.pictures[static_cast<size_t>(where.picture)];
        const auto reach = getPixelReach(where.transform.scaled(scale));
        const auto width = static_cast<int>(std::clamp(std::ceil(reach.x * where.width), 1.0, double(where.width)));
        const auto height = static_cast<int>(std::clamp(std::ceil(reach.y * where.height), 1.0, double(where.height)));
        auto& image = kept[{where.picture, width, height}];

        if (image.isNull())
            image = width == where.width && height == where.height
                        ? picture.rescaled(width, height)
                        : picture.rescaled(width, height, juce::Graphics::highResamplingQuality);

        shown.push_back(image);
    }

    for (auto* place : places)
    {
        const auto number = place->getComponentID().substring(1).getIntValue();

        if (number < 0 || static_cast<size_t>(number) >= model.places.size())
            continue;

        auto* parent = place->getParent();

        if (parent == nullptr)
            continue;

        // The framework's own picture, set up as its parser sets it up and put where the parser would have put it, in
        // place of the group that stood for it: so it is drawn, and counts towards the drawing's extent, as the
        // framework draws it alone, through the transform of its component, which its group's origin offsets.
        const auto& where = model.places[static_cast<size_t>(number)];
        const auto& image = shown[static_cast<size_t>(number)];
        auto picture = std::make_unique<juce::DrawableImage>();
        picture->setImage(image);
        picture->setTransform(juce::AffineTransform::scale(float(where.width) / float(image.getWidth()),
                                                           float(where.height) / float(image.getHeight()))
                                  .followedBy(where.transform));
        parent->addAndMakeVisible(picture.release(), parent->getIndexOfChildComponent(place));
        parent->removeChildComponent(place);
        delete place;
    }
}
} // namespace ostrel
