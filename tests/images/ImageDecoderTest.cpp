#include "images/ImageDecoder.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** Red grows to the right and blue downwards; the first column is half transparent if the format can be. */
juce::Image makeGradient(juce::Image::PixelFormat format)
{
    juce::Image image(format, 24, 16, true);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt(x, y,
                             juce::Colour::fromFloatRGBA(float(x) / 24, 0.5f, float(y) / 16,
                                                         x == 0 && image.hasAlphaChannel() ? 0.5f : 1.0f));

    return image;
}

struct Sample
{
    Sample(juce::ImageFileFormat&& format, juce::Image::PixelFormat pixels) : image(makeGradient(pixels))
    {
        juce::MemoryOutputStream stream(bytes, false);
        format.writeImageToStream(image, stream);
    }

    juce::Image image;
    juce::MemoryBlock bytes;
};

std::vector<Sample> makeSamples()
{
    return {{juce::PNGImageFormat(), juce::Image::ARGB}, {juce::JPEGImageFormat(), juce::Image::RGB}};
}

TEST(ImageDecoder, GivesThePixelsThatWereWritten)
{
    for (const auto& [original, bytes] : makeSamples())
    {
        const auto decoded = decodeImage(bytes);
        ASSERT_EQ(decoded.getBounds(), original.getBounds());

        for (const auto& [x, y] : {std::pair(0, 8), {20, 3}, {4, 13}})
            for (const auto channel :
                 {&juce::Colour::getRed, &juce::Colour::getGreen, &juce::Colour::getBlue, &juce::Colour::getAlpha})
                EXPECT_NEAR((decoded.getPixelAt(x, y).*channel)(), (original.getPixelAt(x, y).*channel)(), 10);
    }
}

TEST(ImageDecoder, SurvivesDamageAtEveryByte)
{
    constexpr size_t longestTrailer = 20;

    for (const auto& [original, bytes] : makeSamples())
    {
        for (size_t position = 0; position + longestTrailer < bytes.getSize(); ++position)
        {
            EXPECT_TRUE(decodeImage({bytes.getData(), position}).isNull()) << position;

            for (const char change : {'\x01', '\x10', '\xff'})
            {
                auto damaged = bytes;
                damaged[position] ^= change;
                decodeImage(damaged);
            }
        }
    }
}
} // namespace
} // namespace ostrel::test
