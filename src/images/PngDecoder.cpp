#include "images/PngDecoder.h"

#include "images/ImageHeader.h"
#include "images/PixelLines.h"

#include <optional>

#include <png.h>

namespace ostrel
{
namespace
{
/** The most that a chunk which the pixels need may take: a palette of 256 colours and its transparency. */
constexpr png_alloc_size_t largestChunk = 64 * 1024;

/** Adam7's passes. */
constexpr int numPasses = 7;

/** True if the file has no more chunks than PictureLimits::segments lets through. */
bool hasFewEnoughChunks(const juce::MemoryBlock& bytes)
{
    constexpr std::size_t signatureSize = 8, chunkOverhead = 12;
    const auto mostChunks = PictureLimits::segments(static_cast<std::int64_t>(bytes.getSize()));
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    std::int64_t count = 0;

    for (auto position = signatureSize; position + chunkOverhead <= bytes.getSize() && count <= mostChunks; ++count)
        position += chunkOverhead
                    + (std::size_t{data[position]} << 24 | std::size_t{data[position + 1]} << 16
                       | std::size_t{data[position + 2]} << 8 | std::size_t{data[position + 3]});

    return count <= mostChunks;
}

/** libpng leaves by a long jump when it fails, so whatever has a destructor is a member. */
class PngReader
{
public:
    PngReader() = default;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    juce::Image decode(const juce::MemoryBlock& bytes)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, giveUp, [](png_structp, png_const_charp) {});
        info = png != nullptr ? png_create_info_struct(png) : nullptr;

        if (info == nullptr || setjmp(png_jmpbuf(png)) != 0)
            return {};

        png_set_user_limits(png, PictureLimits::side, PictureLimits::side);
        png_set_chunk_malloc_max(png, largestChunk);
        // Every ancillary chunk but the transparency, known or not, is skipped, so no text, profile or exif is kept.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_progressive_read_fn(png, this, startPicture, takeRow, endPicture);

        // The whole file at once: libpng reads each chunk where it lies, and after the last row it stops inflating.
        png_process_data(png, info, static_cast<png_bytep>(const_cast<void*>(bytes.getData())), bytes.getSize());

        return hasEnded && rowsToCome == 0 ? image : juce::Image();
    }

private:
    static PngReader& getReader(png_structp png) { return *static_cast<PngReader*>(png_get_progressive_ptr(png)); }

    static void giveUp(png_structp png, png_const_charp) { png_longjmp(png, 1); }

    /** After the header and the chunks before the data: 8 bits of red, green, blue and alpha for every pixel. */
    static void startPicture(png_structp png, png_infop info)
    {
        auto& reader = getReader(png);
        int bitDepth = 0, colourType = 0, interlacing = 0;
        png_get_IHDR(png, info, &reader.width, &reader.height, &bitDepth, &colourType, &interlacing, nullptr, nullptr);
        reader.image = allocatePicture(juce::Image::ARGB, reader.width, reader.height);

        if (reader.image.isNull())
            png_error(png, "absurd size");

        reader.pixels.emplace(reader.image, juce::Image::BitmapData::writeOnly);
        reader.isInterlaced = interlacing != PNG_INTERLACE_NONE;

        // Palettes, grey of fewer bits and a transparent colour become 8-bit channels; 16-bit samples keep their high
        // byte. No gamma or colour space is applied.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);

        // libpng hands over the rows of each pass that has pixels, as they are stored, without interlace handling.
        reader.rowsToCome = 0;
        for (int pass = 0; pass < (reader.isInterlaced ? numPasses : 1); ++pass)
            if (!reader.isInterlaced || PNG_PASS_COLS(reader.width, pass) > 0)
                reader.rowsToCome += reader.isInterlaced ? PNG_PASS_ROWS(reader.height, pass) : reader.height;
    }

    static void takeRow(png_structp png, png_bytep row, png_uint_32 rowInPass, int pass)
    {
        auto& reader = getReader(png);

        if (row == nullptr || !reader.pixels || reader.rowsToCome == 0)
            return;

        const auto y = reader.isInterlaced ? PNG_ROW_FROM_PASS_ROW(rowInPass, pass) : rowInPass;

        if (y >= reader.height || pass < 0 || pass >= numPasses)
            png_error(png, "row out of the picture");

        if (reader.isInterlaced)
            setPixels(*reader.pixels, static_cast<int>(y), row, 4, static_cast<int>(PNG_PASS_START_COL(pass)),
                      1 << PNG_PASS_COL_SHIFT(pass), static_cast<int>(PNG_PASS_COLS(reader.width, pass)));
        else
            setPixels(*reader.pixels, static_cast<int>(y), row, 4);

        --reader.rowsToCome;
    }

    static void endPicture(png_structp png, png_infop) { getReader(png).hasEnded = true; }

    png_structp png = nullptr;
    png_infop info = nullptr;
    juce::Image image;
    std::optional<juce::Image::BitmapData> pixels;
    png_uint_32 width = 0, height = 0;
    bool isInterlaced = false, hasEnded = false;
    /** Rows of all passes that libpng has still to hand over; none before the header. */
    std::int64_t rowsToCome = -1;
};
} // namespace

juce::Image decodePng(const juce::MemoryBlock& bytes)
{
    if (!hasFewEnoughChunks(bytes))
        return {};

    return PngReader().decode(bytes);
}
} // namespace ostrel
