#include "tests/images/pictures/PictureFiles.h"

#include <cstdint>
#include <random>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace ostrel::test
{
namespace
{
void appendBigEndian32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift);
}

std::string makeChunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    appendBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    const auto typeAndData = type + data;
    chunk += typeAndData;
    appendBigEndian32(chunk, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                                              static_cast<uInt>(typeAndData.size()))));
    return chunk;
}

int countChannels(PngColours colours)
{
    switch (colours)
    {
        case PngColours::grey:
        case PngColours::palette:
            return 1;
        case PngColours::greyAndAlpha:
            return 2;
        case PngColours::colour:
            return 3;
        case PngColours::colourAndAlpha:
            return 4;
    }
    return 0;
}

/** Samples from 0 to 2^bitDepth - 1, each channel of its own slope, or noise. */
std::vector<int> makeSamples(const PngStyle& style)
{
    const auto numChannels = countChannels(style.colours);
    const auto top = (1 << style.bitDepth) - 1;
    std::vector<int> samples(static_cast<std::size_t>(style.width * style.height * numChannels));
    std::minstd_rand random(11);
    std::uniform_int_distribution noise(0, top);
    auto* sample = samples.data();

    for (int y = 0; y < style.height; ++y)
        for (int x = 0; x < style.width; ++x)
            for (int channel = 0; channel < numChannels; ++channel)
                *sample++ = style.noise ? noise(random)
                                        : static_cast<int>((std::int64_t{x} * 37 + std::int64_t{y} * 91 * (channel + 1)
                                                            + std::int64_t{channel} * 5003)
                                                           % (top + 1));

    return samples;
}

/** Packs samples of fewer than 8 bits from the left, and 16-bit ones high byte first, as PNG stores them. */
std::vector<png_byte> packRow(const int* samples, int count, int bitDepth)
{
    std::vector<png_byte> row(static_cast<std::size_t>((count * bitDepth + 7) / 8));

    for (int i = 0; i < count; ++i)
    {
        if (bitDepth == 16)
        {
            row[static_cast<std::size_t>(2 * i)] = static_cast<png_byte>(samples[i] >> 8);
            row[static_cast<std::size_t>(2 * i + 1)] = static_cast<png_byte>(samples[i]);
        }
        else
        {
            const auto bit = i * bitDepth;
            row[static_cast<std::size_t>(bit / 8)] |= static_cast<png_byte>(samples[i] << (8 - bitDepth - bit % 8));
        }
    }

    return row;
}

void setTransparency(png_structp png, png_infop info, const PngStyle& style, const std::vector<int>& samples)
{
    if (style.colours == PngColours::palette)
    {
        std::vector<png_byte> alphas(static_cast<std::size_t>(1 << style.bitDepth));
        for (std::size_t entry = 0; entry < alphas.size(); ++entry)
            alphas[entry] = static_cast<png_byte>(255 - entry * 255 / alphas.size());
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        return;
    }

    png_color_16 colour{};
    colour.gray = static_cast<png_uint_16>(samples[0]);
    colour.red = static_cast<png_uint_16>(samples[0]);
    if (style.colours == PngColours::colour)
    {
        colour.green = static_cast<png_uint_16>(samples[1]);
        colour.blue = static_cast<png_uint_16>(samples[2]);
    }
    png_set_tRNS(png, info, nullptr, 0, &colour);
}

/** Writes bits from the lowest up, as deflate packs them; Huffman codes go in from their highest bit. */
class DeflateBits
{
public:
    void write(std::uint32_t value, int numBits)
    {
        for (int bit = 0; bit < numBits; ++bit)
            writeBit((value >> bit) & 1);
    }

    void writeCode(std::uint32_t code, int numBits)
    {
        for (int bit = numBits - 1; bit >= 0; --bit)
            writeBit((code >> bit) & 1);
    }

    bool isAligned() const { return numBitsInByte == 0; }
    std::string take() { return std::exchange(bytes, {}); }

private:
    void writeBit(std::uint32_t bit)
    {
        current = static_cast<char>(current | static_cast<char>(bit << numBitsInByte));
        if (++numBitsInByte == 8)
        {
            bytes += current;
            current = 0;
            numBitsInByte = 0;
        }
    }

    std::string bytes;
    char current = 0;
    int numBitsInByte = 0;
};

/** In deflate's fixed codes: a match of 258 bytes at distance 1, 13 bits. */
void writeLongestRepeat(DeflateBits& bits)
{
    constexpr std::uint32_t lengthCode285 = 0b11000101, distanceCode0 = 0;
    bits.writeCode(lengthCode285, 8);
    bits.writeCode(distanceCode0, 5);
}

void appendGifSubBlocks(std::string& gif, const std::string& data)
{
    constexpr std::size_t longestSubBlock = 255;
    for (std::size_t start = 0; start < data.size(); start += longestSubBlock)
    {
        const auto length = std::min(longestSubBlock, data.size() - start);
        gif += static_cast<char>(length);
        gif += data.substr(start, length);
    }
    gif += '\0';
}

std::string readFile(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return {static_cast<const char*>(block.getData()), block.getSize()};
}

/** Runs the program on the file, its standard output to `output`; true if it exits with 0. */
bool run(const juce::StringArray& command, const juce::File& output)
{
    juce::ChildProcess process;
    if (!process.start(command, juce::ChildProcess::wantStdOut))
        return false;

    juce::FileOutputStream stream(output);
    stream.setPosition(0);
    stream.truncate();
    std::array<char, 65536> buffer{};

    for (;;)
    {
        const auto count = process.readProcessOutput(buffer.data(), static_cast<int>(buffer.size()));
        if (count <= 0)
            break;
        stream.write(buffer.data(), static_cast<size_t>(count));
    }

    return process.waitForProcessToFinish(60'000) && process.getExitCode() == 0;
}

/** A binary PGM or PPM: its size, its largest sample and its samples, each as an int. */
struct Pnm
{
    int width = 0, height = 0, maxValue = 0, numChannels = 0;
    std::vector<int> samples;
};

Pnm parsePnm(const std::string& bytes)
{
    Pnm pnm;
    std::size_t position = 2;
    const auto readNumber = [&]
    {
        while (position < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[position])))
            ++position;
        int number = 0;
        while (position < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[position])))
            number = number * 10 + (bytes[position++] - '0');
        return number;
    };

    if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] < '4' || bytes[1] > '6'))
        return pnm;

    pnm.numChannels = bytes[1] == '6' ? 3 : 1;
    pnm.width = readNumber();
    pnm.height = readNumber();

    // A bitmap packs its rows a bit to a pixel, 1 for black, and has no largest sample.
    if (bytes[1] == '4')
    {
        ++position;
        pnm.maxValue = 1;
        const auto rowBytes = static_cast<std::size_t>((pnm.width + 7) / 8);
        if (bytes.size() < position + rowBytes * static_cast<std::size_t>(pnm.height))
            return {};
        for (int y = 0; y < pnm.height; ++y)
            for (int x = 0; x < pnm.width; ++x)
                pnm.samples.push_back(
                    (bytes[position + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)]
                         >> (7 - x % 8)
                     & 1)
                    == 0);
        return pnm;
    }

    pnm.maxValue = readNumber();
    ++position;

    const auto bytesPerSample = pnm.maxValue > 255 ? 2 : 1;
    const auto count = static_cast<std::size_t>(pnm.width * pnm.height * pnm.numChannels);
    if (bytes.size() < position + count * static_cast<std::size_t>(bytesPerSample))
        return {};

    pnm.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i, position += static_cast<std::size_t>(bytesPerSample))
    {
        const auto high = static_cast<unsigned char>(bytes[position]);
        pnm.samples[i] = bytesPerSample == 2 ? high << 8 | static_cast<unsigned char>(bytes[position + 1]) : high;
    }

    return pnm;
}

juce::uint8 toEightBits(int sample, int maxValue)
{
    return static_cast<juce::uint8>(maxValue == 65535 ? sample >> 8 : sample * 255 / maxValue);
}
} // namespace

std::string writePng(const PngStyle& style)
{
    std::string bytes;
    auto* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t size)
        { static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), size); },
        nullptr);

    png_set_IHDR(png, info, static_cast<png_uint_32>(style.width), static_cast<png_uint_32>(style.height),
                 style.bitDepth, static_cast<int>(style.colours),
                 style.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);

    const auto samples = makeSamples(style);

    if (style.colours == PngColours::palette)
    {
        std::vector<png_color> palette(static_cast<std::size_t>(1 << style.bitDepth));
        for (std::size_t entry = 0; entry < palette.size(); ++entry)
            palette[entry] = {static_cast<png_byte>(entry * 97), static_cast<png_byte>(255 - entry * 31),
                              static_cast<png_byte>(entry * 13 + 40)};
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }

    if (style.transparency)
        setTransparency(png, info, style, samples);

    if (style.noise)
    {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
        png_set_compression_level(png, 1);
    }

    const auto numSamples = style.width * countChannels(style.colours);
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> rowPointers;

    for (int y = 0; y < style.height; ++y)
        rows.push_back(packRow(&samples[static_cast<std::size_t>(y * numSamples)], numSamples, style.bitDepth));
    for (auto& row : rows)
        rowPointers.push_back(row.data());

    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string writePngWithZerosAfterRows(int width, int height, std::size_t fileBytes)
{
    // The rows, opaque grey, each led by its filter byte 0, flushed to a byte boundary.
    const auto rowSize = static_cast<std::size_t>(1 + width * 4);
    std::string rows(static_cast<std::size_t>(height) * rowSize, '\x80');
    for (std::size_t start = 0; start < rows.size(); start += rowSize)
        rows[start] = '\0';
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(rows.size())) + 64);
    z_stream zlib{};
    deflateInit(&zlib, Z_BEST_COMPRESSION);
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    zlib.avail_in = static_cast<uInt>(rows.size());
    zlib.next_out = compressed.data();
    zlib.avail_out = static_cast<uInt>(compressed.size());
    deflate(&zlib, Z_FULL_FLUSH);
    std::string stream(reinterpret_cast<const char*>(compressed.data()), compressed.size() - zlib.avail_out);
    const auto rowsChecksum = zlib.adler;
    deflateEnd(&zlib);

    // Then a block of fixed codes: one zero, and repeats of it 258 at a time until the stream is aligned to a byte,
    // from where each 13 bytes hold 8 repeats; the block ends with an end code, and a last empty stored block follows.
    DeflateBits bits;
    bits.write(0b010, 3);
    bits.writeCode(0b00110000, 8);
    std::uint64_t numZeros = 1;
    do
    {
        writeLongestRepeat(bits);
        numZeros += 258;
    } while (!bits.isAligned());
    stream += bits.take();

    for (int repeat = 0; repeat < 8; ++repeat)
        writeLongestRepeat(bits);
    const auto period = bits.take();
    const auto numPeriods = fileBytes > stream.size() + 200 ? (fileBytes - stream.size() - 200) / period.size() : 0;
    stream.reserve(stream.size() + numPeriods * period.size() + 16);
    for (std::size_t i = 0; i < numPeriods; ++i)
        stream += period;
    numZeros += numPeriods * 8 * 258;

    bits.writeCode(0, 7);
    bits.write(1, 3);
    bits.write(0, 6);
    stream += bits.take();
    stream += std::string("\0\0\xff\xff", 4);

    // The zeros' own checksum is 1 with the count in the upper half, and zlib combines the two.
    const auto zerosChecksum = static_cast<uLong>((numZeros % 65521) << 16 | 1);
    const auto checksum = adler32_combine64(rowsChecksum, zerosChecksum, static_cast<z_off64_t>(numZeros));
    appendBigEndian32(stream, static_cast<std::uint32_t>(checksum));

    std::string header;
    appendBigEndian32(header, static_cast<std::uint32_t>(width));
    appendBigEndian32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\0\0\0", 5);

    std::string png = "\x89PNG\r\n\x1a\n" + makeChunk("IHDR", header);
    constexpr std::size_t chunkSize = 1 << 20;
    for (std::size_t start = 0; start < stream.size(); start += chunkSize)
        png += makeChunk("IDAT", stream.substr(start, chunkSize));
    return png + makeChunk("IEND", "");
}

std::string withChunkAfterHeader(std::string png, const std::string& type, const std::string& data)
{
    constexpr std::size_t headerEnd = 8 + 25;
    return png.insert(headerEnd, makeChunk(type, data));
}

std::string withEmptyChunks(std::string png, std::size_t fileBytes)
{
    const auto chunk = makeChunk("abCd", "");
    std::string chunks;
    while (png.size() + chunks.size() + chunk.size() <= fileBytes)
        chunks += chunk;
    constexpr std::size_t headerEnd = 8 + 25;
    return png.insert(headerEnd, chunks);
}

std::string writeGif(int width, int height, bool interlaced)
{
    return writeGifFrame({width, height}, {width, height}, interlaced);
}

std::string writeGifFrame(juce::Rectangle<int> canvas, juce::Rectangle<int> frame, bool interlaced)
{
    const auto width = frame.getWidth(), height = frame.getHeight();
    std::string gif = "GIF89a";
    const auto appendWord = [&gif](int value)
    {
        gif += static_cast<char>(value & 0xff);
        gif += static_cast<char>(value >> 8);
    };
    appendWord(canvas.getWidth());
    appendWord(canvas.getHeight());
    gif += std::string("\xf7\0\0", 3);
    for (int entry = 0; entry < 256; ++entry)
        gif += {static_cast<char>(entry), static_cast<char>(entry * 7), static_cast<char>(255 - entry)};

    gif += ',';
    appendWord(frame.getX());
    appendWord(frame.getY());
    appendWord(width);
    appendWord(height);
    gif += interlaced ? '\x40' : '\0';
    gif += '\x08';

    constexpr std::uint32_t clearCode = 256, endCode = 257;
    constexpr int codesBetweenClears = 254;
    DeflateBits bits;
    std::minstd_rand random(5);
    const auto numPixels = static_cast<std::int64_t>(width) * height;

    for (std::int64_t pixel = 0; pixel < numPixels; ++pixel)
    {
        if (pixel % codesBetweenClears == 0)
            bits.write(clearCode, 9);
        bits.write(random() & 0xff, 9);
    }
    bits.write(endCode, 9);
    while (!bits.isAligned())
        bits.write(0, 1);

    appendGifSubBlocks(gif, bits.take());
    return gif + ";";
}

std::string writeGifOfClearCodes(std::size_t dataBytes)
{
    // Codes of 3 bits, the clear code 4: eight of them fill 3 bytes.
    std::string gif("GIF89a\1\0\1\0\x81\0\0\xff\xff\xff\0\0\0\0\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2", 36);
    DeflateBits bits;
    for (int code = 0; code < 8; ++code)
        bits.write(4, 3);
    const auto period = bits.take();

    std::string data;
    data.reserve(dataBytes + period.size());
    while (data.size() < dataBytes)
        data += period;

    appendGifSubBlocks(gif, data);
    return gif + ";";
}

juce::Image readWithNetpbm(const std::string& bytes)
{
    const auto folder = juce::File::createTempFile("netpbm");
    folder.createDirectory();
    const auto input = folder.getChildFile("picture"), colours = folder.getChildFile("colours.pnm"),
               alpha = folder.getChildFile("alpha.pgm");
    input.replaceWithData(bytes.data(), bytes.size());

    const auto isGif = bytes.starts_with("GIF");
    const auto read = isGif
                          ? run({"giftopnm", "-alphaout=" + alpha.getFullPathName(), input.getFullPathName()}, colours)
                          : run({"pngtopnm", input.getFullPathName()}, colours)
                                && run({"pngtopnm", "-alpha", input.getFullPathName()}, alpha);

    const auto pnm = parsePnm(readFile(colours));
    const auto alphaPnm = parsePnm(readFile(alpha));
    folder.deleteRecursively();

    if (!read || pnm.samples.empty())
        return {};

    const auto hasAlpha =
        !alphaPnm.samples.empty()
        && std::ranges::any_of(alphaPnm.samples, [&](int value) { return value != alphaPnm.maxValue; });
    juce::Image image(juce::Image::ARGB, pnm.width, pnm.height, true);

    for (int y = 0; y < pnm.height; ++y)
        for (int x = 0; x < pnm.width; ++x)
        {
            const auto at = [&](const Pnm& from, int channel)
            {
                const auto index = static_cast<std::size_t>((y * from.width + x) * from.numChannels
                                                            + std::min(channel, from.numChannels - 1));
                return toEightBits(from.samples[index], from.maxValue);
            };
            image.setPixelAt(
                x, y, juce::Colour(at(pnm, 0), at(pnm, 1), at(pnm, 2), hasAlpha ? at(alphaPnm, 0) : juce::uint8{255}));
        }

    return image;
}
} // namespace ostrel::test
