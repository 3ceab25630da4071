#include "images/JpegDecoder.h"

#include "images/JpegScanBudget.h"
#include "images/PixelLines.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace ostrel
{
namespace
{
/** libjpeg leaves by a long jump when it fails, so whatever has a destructor is a member. */
class JpegReader
{
public:
    JpegReader() = default;
    ~JpegReader() { jpeg_destroy_decompress(&jpeg); }

    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    juce::Image decode(const juce::MemoryBlock& bytes)
    {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        errors.error_exit = giveUp;
        errors.emit_message = giveUpOnDamage;
        progress.progress_monitor = giveUpPastBudget;

        if (setjmp(onFailure) != 0)
            return {};

        jpeg_create_decompress(&jpeg);
        jpeg.progress = &progress;
        jpeg_mem_src(&jpeg, static_cast<const unsigned char*>(bytes.getData()), bytes.getSize());
        jpeg_read_header(&jpeg, TRUE);

        if (jpeg.arith_code != FALSE)
            return {};

        image = allocatePicture(juce::Image::RGB, jpeg.image_width, jpeg.image_height);

        if (image.isValid())
            readLines();

        return image;
    }

private:
    static void giveUp(j_common_ptr common)
    {
        std::longjmp(static_cast<JpegReader*>(common->client_data)->onFailure, 1);
    }

    /** libjpeg goes on after a warning with what it guesses. A file cut short, damaged data and a scan that repeats or
        leaves out a step of the progression, which no encoder writes and each of which costs another pass, end the
        decode. So does any warning that libjpeg may add. Those of data that the pixels do not depend on do not: an
        unknown version of the header or of the colour transform, a broken colour profile, and scan parameters that a
        sequential file ignores. A level of 0 and above is a trace, not a warning. */
    static void giveUpOnDamage(j_common_ptr common, int level)
    {
        constexpr std::array harmless{JWRN_JFIF_MAJOR, JWRN_ADOBE_XFORM, JWRN_BOGUS_ICC, JWRN_NOT_SEQUENTIAL};

        if (level < 0 && std::ranges::find(harmless, common->err->msg_code) == harmless.end())
            giveUp(common);
    }

    /** Called before each row of each scan is read, so that a scan past the budget is never read. A scan that repeats
        one of full precision, or that refines the coefficients further than encoders do, warns of nothing. */
    static void giveUpPastBudget(j_common_ptr common)
    {
        auto* reader = static_cast<JpegReader*>(common->client_data);

        if (!reader->scans.admits(reader->jpeg))
            giveUp(common);
    }

    void readLines()
    {
        constexpr int numChannels = 3;
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        line.resize(static_cast<size_t>(image.getWidth()) * numChannels);
        pixels.emplace(image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            auto* destination = line.data();
            jpeg_read_scanlines(&jpeg, &destination, 1);
            setPixels(*pixels, y, destination, numChannels);
        }
    }

    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    JpegScanBudget scans;
    std::jmp_buf onFailure{};
    juce::Image image;
    std::optional<juce::Image::BitmapData> pixels;
    std::vector<juce::uint8> line;
};
} // namespace

juce::Image decodeJpeg(const juce::MemoryBlock& bytes)
{
    return JpegReader().decode(bytes);
}
} // namespace ostrel
