/*
 * Runs decodeImage on pictures built in memory: a gradient written as PNG and as JPEG, and a small
 * GIF spelled out byte by byte. Whole files must give back the pixels that went in. Files cut
 * short must give a null image, files with altered bytes need only be survived, and forged GIFs
 * may give nothing larger than their own screen.
 */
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

// A picture together with its encoded file. The image is declared before the bytes, so it is ready
// when the constructor's body encodes it.
struct Sample
{
    Sample(juce::ImageFileFormat&& format, juce::Image::PixelFormat pixels) : image(makeGradient(pixels))
    {
        // The block has its final size only once the stream is flushed or destroyed, here at the
        // end of the constructor.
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

        // At (20, 3) red is about 212 and blue about 48, and at (4, 13) about 42 and 207, so
        // swapped channels miss by far more than the 10 allowed for JPEG's loss. The PNG's (0, 8)
        // is half transparent.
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
        // Adding to the position, not subtracting from the size, keeps the unsigned sum right for
        // a file shorter than the trailer.
        for (size_t position = 0; position + longestTrailer < bytes.getSize(); ++position)
        {
            EXPECT_TRUE(decodeImage({bytes.getData(), position}).isNull()) << position;

            for (const char change : {'\x01', '\x10', '\xff'})
            {
                auto damaged = bytes;
                damaged[position] ^= change;
                // The result is ignored, as a changed byte may still leave a readable picture.
                decodeImage(damaged);
            }
        }
    }
}
/** A GIF of 2 by 2 pixels in four colours, the last one transparent, from codes of three bits and then four. */
std::string makeFourColourGif(const std::string& pictureData = std::string("\2\3\x44\x34\5\0", 6))
{
    // The length is given because the text holds zero bytes, at the first of which it would
    // otherwise end.
    return std::string("GIF89a\2\0\2\0\x81\0\0"
                       "\xff\0\0\0\xff\0\0\0\xff\x10\x20\x30"
                       "!\xf9\4\1\0\0\3\0"
                       ",\0\0\0\0\2\0\2\0\0",
                       43)
           + pictureData + ";";
}

TEST(ImageDecoder, ReadsAGifWithItsTransparentColour)
{
    const auto gif = makeFourColourGif();
    const auto image = decodeImage({gif.data(), gif.size()});

    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(2, 2));
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colour(0xffff0000));
    EXPECT_EQ(image.getPixelAt(1, 0), juce::Colour(0xff00ff00));
    EXPECT_EQ(image.getPixelAt(0, 1), juce::Colour(0xff0000ff));
    EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 0);
}

TEST(ImageDecoder, AGifCannotLeadTheDecoderOutOfItsTables)
{
    const std::pair<const char*, std::string> cases[] = {
        {"code size of 59",
         std::string("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\4\1\0\0\0\0,\0\1\0\0\1\0\1\0\0;", 38)},
        {"code size of 12", makeFourColourGif(std::string("\x0c\3\x44\x34\5\0", 6))},
        {"picture of no pixels", makeFourColourGif().replace(38, 4, std::string(4, '\0'))},
        {"picture larger than the screen", makeFourColourGif().replace(38, 4, "\xff\x3f\xff\x3f")},
        {"codes past the dictionary", makeFourColourGif(std::string("\2\3\xfc\xff\xff\0", 6))},
        {"colour past the table", makeFourColourGif(std::string("\x08\4\0\xff\xff\xff\0", 7))},
        {"data cut short", makeFourColourGif().substr(0, 40)}};

    for (const auto& [fault, bytes] : cases)
    {
        const auto image = decodeImage({bytes.data(), bytes.size()});
        // Four pixels are the whole 2 by 2 screen, so a picture may be refused or clipped but not
        // grow.
        EXPECT_TRUE(image.isNull() || image.getWidth() * image.getHeight() <= 4) << fault;
    }
}
} // namespace
} // namespace ostrel::test
