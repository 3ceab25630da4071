/*
 * Opens the target file, sets up one reusable row of pixels and hands both to a libpng or libjpeg
 * encoder, which asks for the next row until the height is reached. Flat rows repeat the same
 * bytes, and noise rows go on from one generator state, so the same arguments give the same
 * pixels.
 */
#include "tests/content/items/LargePictures.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace ostrel::test
{
namespace
{
constexpr int numChannels = 3;

using FileHandle = std::unique_ptr<FILE, decltype(&std::fclose)>;

/** Fills one row of RGB, the same each time for a flat picture and new noise each time otherwise. */
class Rows
{
public:
    // The lowest bit is forced on because a xorshift generator that starts at zero stays at zero.
    // Seeds that differ in that bit alone therefore give the same noise.
    Rows(int width, PictureFill pictureFill, juce::uint32 rgb)
        : row(static_cast<size_t>(width) * numChannels), fill(pictureFill), state(rgb | 1u)
    {
        // The shift runs 16, 8, 0 over each pixel, so 0x102030 is stored as 0x10, 0x20, 0x30.
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<juce::uint8>(rgb >> (8 * (2 - i % numChannels)));
    }

    // The pointer leads into this object's buffer, and in a noise picture the next call overwrites
    // what it shows. The encoder must be done with a row before it asks for another.
    juce::uint8* next()
    {
        if (fill == PictureFill::noise)
            for (auto& byte : row)
                byte = static_cast<juce::uint8>(step() >> 24);

        return row.data();
    }

private:
    /** A xorshift generator: fast, and noise enough for an encoder. */
    juce::uint32 step()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    std::vector<juce::uint8> row;
    PictureFill fill;
    juce::uint32 state;
};

bool writePng(FILE* file, int width, int height, Rows& rows)
{
    auto* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const auto release = [&] { png_destroy_write_struct(&png, &info); };

    // With no handler of its own, libpng reports an error by jumping back to this setjmp with a
    // value other than zero, and the structs are then released here. The null check comes first
    // because png_jmpbuf needs a valid struct. The rows belong to the caller, so the jump skips no
    // destructor.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0)
    {
        release();
        return false;
    }

    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    for (int y = 0; y < height; ++y)
        png_write_row(png, rows.next());

    png_write_end(png, nullptr);
    release();
    return true;
}

/** libjpeg's own error handler ends the process, which is what a test that cannot write its input should do. */
bool writeJpeg(FILE* file, int width, int height, bool progressive, Rows& rows)
{
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The error manager must be set before jpeg_create_compress, which can already report through
    // it.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = numChannels;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and they overwrite quality, coding and
    // sampling. The settings of this function therefore come after them.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 100, TRUE);
    jpeg.optimize_coding = TRUE;

    // Colour at full resolution makes every scan cost the most.
    for (int channel = 0; channel < numChannels; ++channel)
        jpeg.comp_info[channel].h_samp_factor = jpeg.comp_info[channel].v_samp_factor = 1;

    if (progressive)
        jpeg_simple_progression(&jpeg);

    jpeg_start_compress(&jpeg, TRUE);

    // Each jpeg_write_scanlines call advances next_scanline, which ends the loop.
    while (jpeg.next_scanline < jpeg.image_height)
    {
        auto* row = rows.next();
        jpeg_write_scanlines(&jpeg, &row, 1);
    }

    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return true;
}
} // namespace

bool writeLargePicture(const juce::File& file, PictureFormat format, int width, int height, PictureFill fill,
                       juce::uint32 rgb)
{
    // The handle closes the file on every return. A unique_ptr does not call its deleter for null,
    // so a failed open never reaches fclose.
    const FileHandle handle(std::fopen(file.getFullPathName().toRawUTF8(), "wb"), &std::fclose);

    if (handle == nullptr)
        return false;

    Rows rows(width, fill, rgb);

    switch (format)
    {
        case PictureFormat::png:
            return writePng(handle.get(), width, height, rows);
        case PictureFormat::baselineJpeg:
            return writeJpeg(handle.get(), width, height, false, rows);
        case PictureFormat::progressiveJpeg:
            return writeJpeg(handle.get(), width, height, true, rows);
    }

    return false;
}
} // namespace ostrel::test
