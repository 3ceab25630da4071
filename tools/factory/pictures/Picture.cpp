/*
 * Holds an image in linear light and turns it into a JPEG. A picture made from a scene is rendered
 * and then given its bloom, a blurred copy at half size that is mixed back in. Exposure, contrast,
 * vignette and grain come in only at toJpeg(), so halved() and the blur average light and not
 * display values.
 */
#include "tools/factory/pictures/Picture.h"

#include "tools/factory/pictures/RayCaster.h"

#include <juce_graphics/juce_graphics.h>

namespace ostrel::tools
{
namespace
{

constexpr float jpegQuality = 0.95f;
constexpr double bloomShare = 0.08, bloomRadius = 0.012; // of the width
constexpr double exposure = 1.7, contrast = 1.15, vignette = 0.45;

/** Rolls off the highlights as film does; the grain hides the steps in dark gradients. */
juce::uint8 develop(double light, double grain)
{
    // Tabulated over the light's square root, along which the curve is nearly straight.
    constexpr auto stepsPerUnit = 4096.0;
    static const auto levels = []
    {
        std::vector<double> table(static_cast<size_t>(2.0 * stepsPerUnit));
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = std::pow(1.0 - std::exp(-exposure * square(static_cast<double>(i) / stepsPerUnit)),
                                contrast / displayGamma);
        return table;
    }();

    // The table ends at a light of 4, and anything brighter takes its last entry. A light of 1
    // reads entry 4096, about 0.9, or 229 of 255.
    const auto level =
        levels[std::min(static_cast<size_t>(std::sqrt(std::max(light, 0.0)) * stepsPerUnit), levels.size() - 1)];
    // The cast truncates, and the grain's offset runs from -0.5 to 1.5 with a mean of 0.5, so
    // levels are rounded correctly on average. The clamp keeps the ends within a byte.
    return static_cast<juce::uint8>(std::clamp(255.0 * level + 2.0 * grain - 0.5, 0.0, 255.0));
}

} // namespace

Picture::Picture(int w, int h) : width(w), height(h), pixels(w * h) {}

Picture::Picture(const Scene& scene, int w, int h) : width(w), height(h), pixels(RayCaster(scene, w, h).render())
{
    addBloom();
}

Picture Picture::halved() const
{
    Picture half(width / 2, height / 2);
    // Stops at an even count, so an odd last row or column is left out.
    for (int y = 0; y < 2 * half.height; ++y)
        for (int x = 0; x < 2 * half.width; ++x)
            half.at(x / 2, y / 2) += at(x, y) * 0.25;
    return half;
}

void Picture::addBloom()
{
    auto halo = halved();
    // Each pass also swaps the axes, so the number of passes must be even. Three averages in each
    // direction come close to a bell curve.
    for (int pass = 0; pass < 6; ++pass)
        halo.blur(static_cast<int>(bloomRadius * halo.width) + 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            at(x, y) = mix(at(x, y), halo.at(x / 2, y / 2), bloomShare);
}

/** Averages along the rows and exchanges rows for columns, so that two calls blur both ways. */
void Picture::blur(int radius)
{
    Picture result(height, width);
    for (int y = 0; y < height; ++y)
    {
        const auto read = [&](int x) { return at(std::clamp(x, 0, width - 1), y); };
        Vector3 sum;
        // Sums the window of the pixel before the first, which the loop below then slides along by
        // one pixel a step. The cost therefore does not grow with the radius. Beyond the edges the
        // outermost pixel repeats.
        for (auto x = -radius - 1; x < radius; ++x)
            sum += read(x);
        for (int x = 0; x < width; ++x)
        {
            sum += read(x + radius) - read(x - radius - 1);
            result.at(y, x) = sum * (1.0 / (2 * radius + 1));
        }
    }
    *this = std::move(result);
}

juce::MemoryBlock Picture::toJpeg() const
{
    juce::Image image(juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    {
        // The inner scope ends this access to the pixels before the image is encoded.
        const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const Vector3 fromCentre{2.0 * x / width - 1.0, 2.0 * y / height - 1.0, 0.0};
                // The squared distance is 0 at the centre, 1 at the middle of an edge and 2 in a
                // corner, which keep 100, 77.5 and 55 percent of their light.
                const auto light = at(x, y) * (1.0 - vignette * smoothStep(0.2, 1.8, dot(fromCentre, fromCentre)));
                // Depends on the position alone, so the same picture gets the same grain each
                // time, and sharing it among the three channels keeps it almost free of colour.
                const auto grain = hashCell(x, y);
                bitmap.setPixelColour(x, y,
                                      {develop(light.x, grain), develop(light.y, grain), develop(light.z, grain)});
            }
    }

    juce::JPEGImageFormat format;
    format.setQuality(jpegQuality);
    juce::MemoryOutputStream stream;
    format.writeImageToStream(image, stream);
    return stream.getMemoryBlock();
}

} // namespace ostrel::tools
