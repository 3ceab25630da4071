#include "ui/widgets/look/StackBlur.h"

#include <algorithm>
#include <vector>

namespace ostrel
{
namespace
{
/** Blurs one channel of one row or column. `padded` has room for the line and for its repeated ends. */
void blurLine(juce::uint8* line, int length, int stride, int radius, std::vector<int>& padded)
{
    const auto reach = radius + 1;
    int* const input = padded.data() + reach;
    for (int i = -reach; i < length + reach; ++i)
        input[i] = line[std::clamp(i, 0, length - 1) * stride];

    // A step along the line lowers the weight of each pixel behind by one and raises that of each pixel ahead.
    int sum = 0, behind = 0, ahead = 0;
    for (int i = 0; i <= radius; ++i)
    {
        sum += (reach - i) * (i == 0 ? input[0] : input[-i] + input[i]);
        behind += input[-i];
        ahead += input[i + 1];
    }

    const auto normaliser = 1.0f / static_cast<float>(reach * reach);
    for (int i = 0; i < length; ++i)
    {
        // The sum is never negative, so adding a half rounds to the nearest level.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        line[i * stride] = static_cast<juce::uint8>(static_cast<float>(sum) * normaliser + 0.5f);
        sum += ahead - behind;
        behind += input[i + 1] - input[i - radius];
        ahead += input[std::min(i + 1, length - 1) + reach] - input[i + 1];
    }
}
} // namespace

void stackBlur(juce::Image& image, int radius)
{
    if (!image.isValid())
        return;

    radius = std::clamp(radius, 2, 254);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    std::vector<int> padded(static_cast<size_t>(std::max(pixels.width, pixels.height) + 2 * (radius + 1)));

    for (int y = 0; y < pixels.height; ++y)
        for (int channel = 0; channel < pixels.pixelStride; ++channel)
            blurLine(pixels.getLinePointer(y) + channel, pixels.width, pixels.pixelStride, radius, padded);

    for (int column = 0; column < pixels.width * pixels.pixelStride; ++column)
        blurLine(pixels.data + column, pixels.height, pixels.lineStride, radius, padded);
}

} // namespace ostrel
