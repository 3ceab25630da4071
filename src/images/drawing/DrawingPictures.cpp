#include "images/drawing/DrawingPictures.h"

#include "images/ImageDecoder.h"
#include "images/ImageHeader.h"
#include "images/drawing/DrawingLimits.h"
#include "images/drawing/PictureEncoding.h"
#include "images/drawing/SvgSyntax.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace ostrel
{
namespace
{
/** The bytes of a "data:" link of a PNG or JPEG in base64, the only ones that the parser shows; else nothing. */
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

/** Whether the framework's reader would give the original an alpha channel: a PNG of a kind with alpha or with a
    transparent colour, and every GIF. */
bool readerGivesAlpha(const juce::MemoryBlock& bytes)
{
    constexpr size_t colourTypeOffset = 25;
    constexpr int alphaBit = 4;

    if (bytes.getSize() <= colourTypeOffset || bytes[0] != '\x89')
        return bytes.getSize() > 0 && bytes[0] == 'G';

    if ((static_cast<juce::uint8>(bytes[colourTypeOffset]) & alphaBit) != 0)
        return true;

    const std::string_view view(static_cast<const char*>(bytes.getData()), bytes.getSize());
    const auto transparency = view.find("tRNS"), firstData = view.find("IDAT");
    return transparency != std::string_view::npos && transparency < firstData;
}

/** The size at which the parser scales the picture: the element's width and height, else the picture's own. */
std::optional<juce::Rectangle<int>> findShownSize(const juce::XmlElement& element, const juce::Image& picture)
{
    const auto width = svg::readNumber(element.getStringAttribute("width", juce::String(picture.getWidth())));
    const auto height = svg::readNumber(element.getStringAttribute("height", juce::String(picture.getHeight())));

    // The parser casts the size to int, which a larger number overflows.
    if (!(width >= 1.0 && height >= 1.0 && width * height <= double(DrawingLimits::picturePixels)))
        return std::nullopt;

    return juce::Rectangle<int>(static_cast<int>(float(width)), static_cast<int>(float(height)));
}

class PictureChecker
{
public:
    std::map<const juce::XmlElement*, double> keptPixels;

    void check(juce::XmlElement& parent)
    {
        std::vector<juce::XmlElement*> dropped;

        for (auto* child : parent.getChildIterator())
        {
            if (child->hasTagName("image") && !keep(*child))
                dropped.push_back(child);
            else if (!child->isTextElement())
                check(*child);
        }

        for (auto* child : dropped)
            parent.removeChildElement(child, true);
    }

private:
    bool keep(juce::XmlElement& element)
    {
        const auto link = element.getStringAttribute("xlink:href");

        if (!link.startsWith("data:"))
        {
            element.removeAttribute("xlink:href");
            return true;
        }

        const auto bytes = readDataLink(link);
        auto picture = decodeWithinLimits(bytes);
        const auto shown = picture.isValid() ? findShownSize(element, picture) : std::nullopt;

        if (!shown)
            return false;

        const auto png = encodeExactPng(picture, readerGivesAlpha(bytes));

        if (png.isEmpty())
            return false;

        element.setAttribute("xlink:href",
                             "data:image/png;base64," + juce::Base64::toBase64(png.getData(), png.getSize()));
        keptPixels[&element] = double(shown->getWidth()) * shown->getHeight();
        return true;
    }

    juce::Image decodeWithinLimits(const juce::MemoryBlock& bytes)
    {
        juce::MemoryInputStream stream(bytes, false);
        const auto size = bytes.isEmpty() ? std::nullopt : readImageSize(stream);

        if (!size)
            return {};

        // Decoding costs time in proportion to the pixels that the header declares, so they are counted first.
        const auto pixels = double(size->width) * size->height;
        decodedPixels += pixels;

        if (pixels > double(DrawingLimits::picturePixels) || decodedPixels > DrawingLimits::drawingPixels)
            return {};

        auto picture = decodeImage(bytes);
        return double(picture.getWidth()) * picture.getHeight() <= double(DrawingLimits::picturePixels) ? picture
                                                                                                        : juce::Image();
    }

    double decodedPixels = 0;
};
} // namespace

std::map<const juce::XmlElement*, double> checkPictures(juce::XmlElement& root)
{
    PictureChecker checker;
    checker.check(root);
    return std::move(checker.keptPixels);
}
} // namespace ostrel
