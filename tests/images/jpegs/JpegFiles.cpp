/*
 * Writes JPEGs in memory with libjpeg, takes them apart at their markers, and decodes them with
 * libjpeg. Both forms of `writeJpeg` end in `writeJpegIn`; the one that takes scans accepts the
 * list that `makeProgression` builds. `repeatScan` works on the pieces from `splitJpeg` and joins
 * them again with one scan written several times. No state is kept between calls.
 */
#include "tests/images/jpegs/JpegFiles.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>

#include <jpeglib.h>

namespace ostrel::test
{
namespace
{
// Adds noise to a smooth wave that has its own frequency in each channel. The seed is fixed, so
// the same arguments give the same pixels.
std::vector<JSAMPLE> makeDetail(int width, int height, int numChannels, JpegDetail detail)
{
    std::vector<JSAMPLE> pixels(static_cast<size_t>(width * height * numChannels));
    std::minstd_rand random(7);
    const auto noiseRange = detail == JpegDetail::noise ? 255 : 12;
    std::uniform_int_distribution noise(-noiseRange, noiseRange);
    auto* pixel = pixels.data();

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < numChannels; ++channel)
            {
                // At 0, 0 the first channel's wave is 0, so a noise of 255 gives 128 + 255 = 383,
                // which the clamp brings down to 255.
                const auto wave = std::sin(0.05 * x * (channel + 1) + 0.3 * channel) * std::cos(0.07 * y);
                *pixel++ = static_cast<JSAMPLE>(std::clamp(128 + static_cast<int>(90 * wave) + noise(random), 0, 255));
            }

    return pixels;
}

jpeg_scan_info makeScanInfo(const JpegScan& scan)
{
    jpeg_scan_info info{.comps_in_scan = static_cast<int>(scan.channels.size()),
                        .Ss = scan.first,
                        .Se = scan.last,
                        .Ah = scan.highBit,
                        .Al = scan.lowBit};
    // libjpeg's array has room for four channels, so a scan must not name more.
    std::ranges::copy(scan.channels, info.component_index);
    return info;
}

/** In the scans given, or in libjpeg's own for `script` if there are none. */
std::string writeJpegIn(int width, int height, JpegScript script, const std::vector<JpegScan>& scans, JpegStyle style)
{
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // Must be set before the struct is created, which can already report errors. This standard
    // handler exits the process, so a scan list that libjpeg refuses does not return to the
    // caller.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows its own. `buffer` and `size` are final only
    // after `jpeg_finish_compress`.
    jpeg_mem_dest(&jpeg, &buffer, &size);

    const auto isGrey = style.channels == JpegChannels::grey;
    const auto numChannels = isGrey ? 1 : 3;
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = numChannels;
    jpeg.in_color_space = isGrey ? JCS_GRAYSCALE : JCS_RGB;
    // Picks defaults by the colour space set above and resets sampling, coding and scans, so the
    // changes below must come after it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, style.detail == JpegDetail::noise ? 100 : 90, TRUE);
    jpeg.arith_code = style.arithmetic ? TRUE : FALSE;

    if (style.fullResolution)
        for (int channel = 0; channel < numChannels; ++channel)
            jpeg.comp_info[channel].h_samp_factor = jpeg.comp_info[channel].v_samp_factor = 1;

    // libjpeg keeps only a pointer to these, so the vector must stay alive and unchanged until
    // compression has finished.
    std::vector<jpeg_scan_info> scanInfo;
    std::ranges::transform(scans, std::back_inserter(scanInfo), makeScanInfo);

    if (!scanInfo.empty())
    {
        jpeg.scan_info = scanInfo.data();
        jpeg.num_scans = static_cast<int>(scanInfo.size());
    }
    else if (script == JpegScript::progressive)
    {
        jpeg_simple_progression(&jpeg);
    }

    jpeg_start_compress(&jpeg, TRUE);
    auto pixels = makeDetail(width, height, numChannels, style.detail);

    while (jpeg.next_scanline < jpeg.image_height)
    {
        // `jpeg_write_scanlines` advances `next_scanline`, which picks the row and ends the loop.
        auto* line = &pixels[jpeg.next_scanline * static_cast<size_t>(width * numChannels)];
        jpeg_write_scanlines(&jpeg, &line, 1);
    }

    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // Destroying the compressor leaves the buffer to the caller. It is freed only after the
    // returned string has copied it.
    const std::unique_ptr<unsigned char, decltype(&std::free)> release(buffer, std::free);
    return {reinterpret_cast<const char*>(buffer), size};
}

/** Appends `scan` with its AC band, 1 to 63, split into `numBands` scans. */
void appendSplit(std::vector<JpegScan>& scans, const JpegScan& scan, int numBands)
{
    constexpr int numAc = 63;

    // The integer divisions make the bands meet without gap or overlap: two bands are 1 to 31 and
    // 32 to 63. More than 63 would leave some empty.
    for (int band = 0; band < numBands; ++band)
        scans.push_back(
            {scan.channels, 1 + numAc * band / numBands, numAc * (band + 1) / numBands, scan.highBit, scan.lowBit});
}

int byteAt(const std::string& jpeg, std::size_t position)
{
    // Giving 0 past the end lets callers look ahead unchecked, and a 0xff as the last byte doesn't
    // count as a marker.
    return position < jpeg.size() ? static_cast<unsigned char>(jpeg[position]) : 0;
}

/** True where a marker begins that ends a scan's data: a 0xff that is neither stuffed nor a restart's. */
bool isMarkerAfterData(const std::string& jpeg, std::size_t position)
{
    const auto next = byteAt(jpeg, position + 1);
    // The mask maps the restarts, 0xd0 to 0xd7, to 0xd0: 0xd3 belongs to the data, while 0xd9
    // gives 0xd8 and ends it.
    return byteAt(jpeg, position) == 0xff && next != 0 && (next & 0xf8) != 0xd0;
}

std::size_t findSegmentEnd(const std::string& jpeg, std::size_t start)
{
    const auto marker = byteAt(jpeg, start + 1);

    if (marker == 0xd8 || marker == 0xd9)
        return start + 2;

    // The length counts its own two bytes but not the marker: 0x00 0x11 is 17, so the segment ends
    // 19 after `start`.
    auto end = start + 2 + static_cast<std::size_t>(byteAt(jpeg, start + 2) << 8 | byteAt(jpeg, start + 3));

    // A scan's length covers only its header, so the coded data is searched for the next marker.
    if (marker == 0xda)
        while (end + 1 < jpeg.size() && !isMarkerAfterData(jpeg, end))
            ++end;

    return std::min(end, jpeg.size());
}

/** libjpeg leaves by a long jump when it fails, so whatever has a destructor is a member. */
class ReferenceDecoder
{
public:
    ~ReferenceDecoder() { jpeg_destroy_decompress(&jpeg); }

    juce::Image decode(const std::string& bytes)
    {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        // libjpeg requires that this handler does not return, so it jumps back into `decode`,
        // which then gives a null image.
        errors.error_exit = [](j_common_ptr common)
        { std::longjmp(static_cast<ReferenceDecoder*>(common->client_data)->failed, 1); };
        // Drops warnings, so data that libjpeg only warns about still gives an image.
        errors.emit_message = [](j_common_ptr, int) {};

        // Has to come before the first call that can fail, since the jump needs `failed` filled
        // in.
        if (setjmp(failed) != 0)
            return {};

        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
        // Reading the header sets a default, and decoding fixes the choice, so this belongs
        // between them. Grey files then also give the three bytes a pixel that `line` holds.
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        image = juce::Image(juce::Image::RGB, static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height),
                            false);
        line.resize(jpeg.output_width * 3);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            auto* rgb = line.data();
            jpeg_read_scanlines(&jpeg, &rgb, 1);

            for (int x = 0; x < image.getWidth(); ++x, rgb += 3)
                image.setPixelAt(x, y, juce::Colour(rgb[0], rgb[1], rgb[2]));
        }

        return image;
    }

private:
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    juce::Image image;
    std::vector<JSAMPLE> line;
};
} // namespace

std::string writeJpeg(int width, int height, JpegScript script, JpegStyle style)
{
    return writeJpegIn(width, height, script, {}, style);
}

std::string writeJpeg(int width, int height, const std::vector<JpegScan>& scans, JpegStyle style)
{
    return writeJpegIn(width, height, JpegScript::baseline, scans, style);
}

std::vector<JpegScan> makeProgression(JpegChannels channels, int steps, int numScans)
{
    const auto numChannels = channels == JpegChannels::grey ? 1 : 3;
    std::vector<int> all(static_cast<size_t>(numChannels));
    std::iota(all.begin(), all.end(), 0);

    // Step 0 is the first scan; step s reads the bit steps - 1 - s.
    const auto makeStep = [steps](std::vector<int> inScan, int first, int last, int step) {
        // With three steps, the high and low bits are 0 and 2, then 2 and 1, then 1 and 0.
        return JpegScan{std::move(inScan), first, last, step == 0 ? 0 : steps - step, steps - 1 - step};
    };

    std::vector<JpegScan> scans;
    scans.reserve(static_cast<size_t>(std::max(numScans, steps)));

    for (int step = 0; step < steps; ++step)
        scans.push_back(makeStep(all, 0, 0, step));

    // A progressive AC scan may hold only one channel, so there is a part for each channel and
    // step. Colour in 2 steps and 21 scans leaves 19 for 6 parts: 3 each, and one more for the
    // first. Each part gets a scan only if `numScans` is at least `steps + numAcParts`.
    const auto numAcParts = numChannels * steps;
    const auto numAcScans = numScans - steps;

    // Goes through all steps of a channel in order, as each refines the one before.
    for (int part = 0; part < numAcParts; ++part)
        appendSplit(scans, makeStep({part / steps}, 1, 63, part % steps),
                    numAcScans / numAcParts + (part < numAcScans % numAcParts ? 1 : 0));

    return scans;
}

std::vector<std::string> splitJpeg(const std::string& jpeg)
{
    std::vector<std::string> segments;

    for (std::size_t start = 0; start + 1 < jpeg.size();)
    {
        const auto end = findSegmentEnd(jpeg, start);
        segments.push_back(jpeg.substr(start, end - start));
        start = end;
    }

    return segments;
}

bool isScan(const std::string& segment)
{
    return segment.starts_with("\xff\xda");
}

std::string repeatScan(const std::string& jpeg, int scan, int times)
{
    const auto segments = splitJpeg(jpeg);
    const auto numScans = static_cast<int>(std::ranges::count_if(segments, isScan));
    // Negative numbers count from the end: -1 of 10 scans is 9. A number that matches no scan
    // leaves the file as it was.
    const auto repeated = scan < 0 ? numScans + scan : scan;
    std::string result;
    int number = 0;

    for (const auto& segment : segments)
    {
        result += segment;

        // `number` goes up only for scans, because `&&` skips it for other segments. The copies
        // are added to the original, so the scan appears `times + 1` times.
        if (isScan(segment) && number++ == repeated)
            for (int time = 0; time < times; ++time)
                result += segment;
    }

    return result;
}

juce::Image decodeWithLibjpeg(const std::string& jpeg)
{
    return ReferenceDecoder().decode(jpeg);
}
} // namespace ostrel::test
