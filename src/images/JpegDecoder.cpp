#include "images/JpegDecoder.h"

#include "images/ImageHeader.h"
#include "images/JpegScanBudget.h"
#include "images/PixelLines.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <jerror.h>

namespace ostrel
{
namespace
{
std::size_t readBigEndian16(const juce::uint8* data)
{
    return std::size_t{data[0]} << 8 | data[1];
}

/** The position of the marker that ends the entropy-coded data from `position`: a 0xff that is neither stuffed, a
    restart's nor a fill byte; the end if there is none. Counts the fill bytes. */
std::size_t findMarkerAfterData(const juce::uint8* data, std::size_t size, std::size_t position, std::int64_t& fill)
{
    constexpr juce::uint8 prefix = 0xff, stuffed = 0, firstRestart = 0xd0, lastRestart = 0xd7;

    while (position + 1 < size)
    {
        const auto* found = static_cast<const juce::uint8*>(std::memchr(data + position, prefix, size - position - 1));

        if (found == nullptr)
            return size;

        position = static_cast<std::size_t>(found - data);
        const auto next = data[position + 1];

        if (next != stuffed && next != prefix && (next < firstRestart || next > lastRestart))
            return position;

        fill += next == prefix ? 1 : 0;
        position += next == prefix ? 1 : 2;
    }

    return size;
}

/** True if the file has no more marker segments than PictureLimits::segments lets through, counted from its start to
    its end marker with the scans' data passed over. libjpeg reads each marker, however short, in a call of its own,
    and steps over each fill byte before one; a fill byte counts as a segment. */
bool hasFewEnoughMarkers(const juce::MemoryBlock& bytes)
{
    constexpr juce::uint8 prefix = 0xff, startOfScan = 0xda, endOfImage = 0xd9;
    constexpr std::size_t markerSize = 2;
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    const auto size = bytes.getSize();
    const auto mostMarkers = PictureLimits::segments(static_cast<std::int64_t>(size));
    std::int64_t count = 0;

    for (std::size_t position = markerSize; position + 2 * markerSize <= size && count <= mostMarkers;)
    {
        const auto marker = data[position + 1];

        // Damage ends the walk; libjpeg says what it makes of it.
        if (data[position] != prefix || marker == endOfImage)
            break;

        ++count;

        if (marker == prefix)
        {
            ++position;
            continue;
        }

        position += markerSize + readBigEndian16(data + position + markerSize);

        if (marker == startOfScan)
            position = findMarkerAfterData(data, size, position, count);
    }

    return count <= mostMarkers;
}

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
    if (!hasFewEnoughMarkers(bytes))
        return {};

    return JpegReader().decode(bytes);
}
} // namespace ostrel
