/*
 * Builds small items in memory as maps from path to bytes: pictures, sound and filter blocks are
 * encoded first, then gathered with a JSON description that names them. The `with` helpers and
 * asPreview change a copy of such a set, so that a test can derive a damaged or altered item from
 * a good one. A set then goes to disk through writeItem or into an archive through makeZip, and
 * readTree turns a folder back into a set. File names in the descriptions and keys in the maps
 * must agree, as nothing here checks them.
 */
#include "tests/content/items/TinyItems.h"

#include "storage/Json.h"
#include "storage/OXJSONFileHandler.h"
#include "tools/blocks/BlockWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <fstream>

namespace ostrel::test
{
namespace
{
constexpr auto descriptionName = "Description.json";
constexpr size_t numShChannels = 16;

std::string toString(const juce::MemoryBlock& block)
{
    return std::string(asBytes(block));
}

std::string makePicture(juce::ImageFileFormat&& format, juce::Image::PixelFormat pixels, int width, int height,
                        juce::uint32 argb)
{
    // The last argument leaves the pixels unset, so the clear below has to cover the whole
    // picture.
    juce::Image image(pixels, width, height, false);
    image.clear(image.getBounds(), juce::Colour(argb));
    juce::MemoryOutputStream stream;
    format.writeImageToStream(image, stream);
    return toString(stream.getMemoryBlock());
}

// JUCE writes these integers with the low byte first, as a WAV header needs them.
void writeWords(juce::OutputStream& stream, std::initializer_list<int> words)
{
    for (const auto word : words)
        stream.writeInt(word);
}

// The object is left open after a comma, so the caller must add at least one more field and the
// closing brace. The name goes in as it is: a quote or backslash in it has to be escaped already.
std::string describeListedItem(int id, const std::string& name, int version, int sort)
{
    return R"({"ID": )" + std::to_string(id) + R"(, "Name": ")" + name + R"(", "Version": )" + std::to_string(version)
           + R"(, "Sort": )" + std::to_string(sort)
           + R"(, "DescriptionType": 0, "Category": 1, "TileImage": "Tile 1.jpg", "PreviewDialogImage": "Wide.jpg", )";
}

void addPlaybackSystem(FileSet& files, int id, const std::string& name, float level)
{
    files[name + ".json"] = R"({"ID": )" + std::to_string(id) + R"(, "Name": ")" + name
                            + R"(", "ImageName": "Soundbox.jpg",
        "BinFileBaseName": ")"
                            + name + R"(", "T60": 0.5, "T60target_perc": 80, "DIFgain_dB": -3,
        "LoudnessModel_params": [1, 2, 3, 4, 5, 6]})";

    // The level is halved before each file, so the four differ. Starting from 1 they hold 0.5,
    // 0.25, 0.125 and 0.0625 in this order, and a mix-up of rate or part shows in the values.
    for (const auto* ending : {"_DIR_44100.bin", "_DIR_48000.bin", "_DIF_44100.bin", "_DIF_48000.bin"})
        files[name + ending] = makeEncoderBytes(level *= 0.5f);
}
} // namespace

std::string makeJpeg(int width, int height, juce::uint32 argb)
{
    return makePicture(juce::JPEGImageFormat(), juce::Image::RGB, width, height, argb);
}

std::string makePng(int width, int height, juce::uint32 argb)
{
    return makePicture(juce::PNGImageFormat(), juce::Image::ARGB, width, height, argb);
}

std::string makeGif(int width, int height)
{
    // With two bits per colour, codes 0 to 3 are colours, 4 clears the table and 5 ends the data.
    // Codes start one bit wider than the colours.
    constexpr int clearCode = 4, endCode = 5, codeBits = 3;
    std::string codes;
    unsigned int bits = 0, numBits = 0;

    // Packs codes from the low bits up and emits each byte once it is full. The first three codes,
    // 4, 0 and 0, make nine bits: the byte 0x04 goes out and one bit waits for the next code.
    const auto put = [&](int code)
    {
        bits |= static_cast<unsigned int>(code) << numBits;

        for (numBits += codeBits; numBits >= 8; numBits -= 8, bits >>= 8)
            codes += static_cast<char>(bits & 0xff);
    };

    // A clear code before every two pixels keeps the codes at three bits.
    for (int pixel = 0; pixel < width * height; ++pixel)
    {
        if (pixel % 2 == 0)
            put(clearCode);

        // Evaluated from left to right, this maps the column to one of four stripes. In a width of
        // 16, column 5 gives 20 / 16 = 1, and columns 12 to 15 give 3, the transparent colour.
        put(pixel % width * 4 / width);
    }

    put(endCode);

    // The last byte is filled up with zero bits. At 16 by 16 there are 256 pixels, 128 clear codes
    // and the end code, or 1155 bits, which take 145 bytes.
    if (numBits > 0)
        codes += static_cast<char>(bits & 0xff);

    juce::MemoryOutputStream stream;
    stream.write("GIF89a", 6);
    stream.writeShort(static_cast<short>(width));
    stream.writeShort(static_cast<short>(height));
    const unsigned char screenAndColours[] = {0x81, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0x10, 0x20, 0x30};
    const unsigned char transparentFourth[] = {'!', 0xf9, 4, 1, 0, 0, 3, 0};
    const unsigned char pictureAtOrigin[] = {',', 0, 0, 0, 0};
    stream.write(screenAndColours, sizeof(screenAndColours));
    stream.write(transparentFourth, sizeof(transparentFourth));
    stream.write(pictureAtOrigin, sizeof(pictureAtOrigin));
    stream.writeShort(static_cast<short>(width));
    stream.writeShort(static_cast<short>(height));
    stream.writeByte(0); // No colours of its own.
    stream.writeByte(2); // The least code size, for four colours.

    // A block's length is stored in one byte, so the data is cut at 255 bytes. The zero length
    // written after the loop marks the end of the blocks.
    for (size_t start = 0; start < codes.size(); start += 255)
    {
        const auto block = codes.substr(start, 255);
        stream.writeByte(static_cast<char>(block.size()));
        stream.write(block.data(), block.size());
    }

    stream.writeByte(0);
    stream.writeByte(';');
    return toString(stream.getMemoryBlock());
}

std::string makeDataLink(const std::string& mime, const std::string& bytes)
{
    return "data:" + mime + ";base64," + juce::Base64::toBase64(bytes.data(), bytes.size()).toStdString();
}

std::string makePngHeader(int width, int height)
{
    juce::MemoryOutputStream stream;
    // The length is given because the literal holds zero bytes, at which a C string would end. The
    // 16 bytes are the signature of 8, the chunk length of 4 and the chunk name of 4.
    stream.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    stream.writeIntBigEndian(width);
    stream.writeIntBigEndian(height);
    return toString(stream.getMemoryBlock());
}

std::string makeWav(const std::vector<float>& samples, int sampleRate)
{
    // Each constant packs two 16-bit fields of the header into one word, the first field in the
    // low half: format 3 with 1 channel, then 4 bytes per frame with 32 bits per sample.
    constexpr int floatsInOneChannel = 0x00010003, fourBytesOf32Bits = 0x00200004;
    const auto numBytes = static_cast<int>(samples.size() * sizeof(float));

    juce::MemoryOutputStream stream;
    stream << "RIFF";
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36. One sample adds 4, which gives 40 here and a file of 48
    // bytes.
    stream.writeInt(36 + numBytes);
    stream << "WAVEfmt ";
    writeWords(stream, {16, floatsInOneChannel, sampleRate, 4 * sampleRate, fourBytesOf32Bits});
    stream << "data";
    stream.writeInt(numBytes);
    stream.write(samples.data(), numBytes);
    return toString(stream.getMemoryBlock());
}

std::string makeEncoderBytes(float level)
{
    return toString(
        tools::writeEncoderBlock({.earlyPartitionCount = 1, .early = {{numShChannels, tools::Taps{level}}}}));
}

std::string makeDecoderBytes(float level)
{
    // Both ears share the same 16 channels of one tap, so the block makes no difference between
    // left and right.
    const std::vector ear(numShChannels, tools::Taps{level});
    return toString(tools::writeDecoderBlock({.ears = {ear, ear}}));
}

FileSet makeSpace(int id, const std::string& name, int version, int sort)
{
    // The three pictures differ in width, 16, 32 and 24, so a test can tell which one it was
    // given.
    FileSet files{{"Tile 1.jpg", makeJpeg()}, {"Wide.jpg", makeJpeg(32, 8)}, {"Soundbox.jpg", makeJpeg(24, 8)}};
    files[descriptionName] =
        describeListedItem(id, name, version, sort)
        + R"("DefaultPlaybackSystem": 7, "PlaybackSystemsJSONs": [{"Name": "Near.json"}, {"Name": "Far.json"}]})";
    // "Far" gets the negative of the levels of "Near", which keeps the two systems apart within a
    // version. Version 0 would make every block silent.
    addPlaybackSystem(files, 7, "Near", static_cast<float>(version));
    addPlaybackSystem(files, 9, "Far", -static_cast<float>(version));
    return files;
}

FileSet makeHeadphones(int id, const std::string& name, int version)
{
    return {{descriptionName,
             describeListedItem(id, name, version, 1) + R"("BigImage": "Big.jpg", "BinFileBaseName": "HP"})"},
            {"Tile 1.jpg", makeJpeg()},
            {"Wide.jpg", makeJpeg(32, 8)},
            {"Big.jpg", makeJpeg(24, 8)},
            {"HP_44100.wav", makeWav({static_cast<float>(version)}, 44100)},
            {"HP_48000.wav", makeWav({static_cast<float>(version) / 2}, 48000)}};
}

FileSet makeProfile(int id, const std::string& name, bool isDefault, float level)
{
    // A profile's description has no version, sort order or pictures, so it does not use
    // describeListedItem.
    return {{descriptionName, R"({"ID": )" + std::to_string(id) + R"(, "Name": ")" + name
                                  + R"(", "BinFileBaseName": "DEC", "isDefaultProfile": )"
                                  + (isDefault ? "true}" : "false}")},
            {"DEC_44100.bin", makeDecoderBytes(level)},
            {"DEC_48000.bin", makeDecoderBytes(-level)}};
}

std::string makeBundleData(const std::vector<int>& ids, int length)
{
    juce::MemoryOutputStream stream;
    stream << "compensations";
    writeWords(stream, {1, static_cast<int>(ids.size()), 0});
    // The name's 13 bytes, three words and this filling make a header of 64 bytes.
    stream.writeRepeatedByte(0xaa, 39);

    for (const auto id : ids)
    {
        // A record is the ID and two responses, each with 12 bytes before its samples and 8 after
        // them. With 2 samples that is 4 + 2 * 28 = 60 bytes, so a bundle of two IDs takes 64 +
        // 120 = 184.
        stream.writeInt(id);

        for (const auto& [sample, marker] : {std::pair(id, 0x7777), {-id, 0x9999}})
        {
            writeWords(stream, {12345, 1, 4 * length});
            stream.write(std::vector(length, static_cast<float>(sample)).data(), 4 * length);
            writeWords(stream, {marker, 0xffff});
        }
    }

    return toString(stream.getMemoryBlock());
}

FileSet makeBundle(const std::vector<int>& ids, int version, int length)
{
    std::string list;

    // Both files are built from the same IDs in the same order. With no IDs the list is empty and
    // the text is still valid JSON.
    for (const auto id : ids)
        list += (list.empty() ? R"({"ID": )" : R"(, {"ID": )") + std::to_string(id)
                + R"(, "Brand": "Acme", "Name": "HP )" + std::to_string(id) + "\"}";

    return {{"CompensationsBundle.json",
             R"({"Version": )" + std::to_string(version) + R"(, "compensations": [)" + list + "]}"},
            {"compensations.bin", makeBundleData(ids, length)}};
}

FileSet withText(FileSet files, const std::string& path, const std::string& text, const std::string& replacement)
{
    auto& bytes = files.at(path);
    // Only the first occurrence is replaced. If the text is missing, find returns npos and replace
    // throws, so a test cannot go on with an unchanged set. A missing file has already thrown in
    // `at`.
    bytes.replace(bytes.find(text), text.size(), replacement);
    return files;
}

FileSet withFile(FileSet files, const std::string& path, const std::string& bytes)
{
    files[path] = bytes;
    return files;
}

FileSet withoutFile(FileSet files, const std::string& path)
{
    // Erasing a path that is not in the set does nothing and raises no error.
    files.erase(path);
    return files;
}

FileSet asPreview(const FileSet& files)
{
    // This depends on the exact spelling in describeListedItem, down to the space after the colon.
    // Profiles and bundles have no such text, so they throw here.
    return withText(files, descriptionName, R"("DescriptionType": 0)", R"("DescriptionType": 1)");
}

juce::File writeItem(const juce::File& folder, const FileSet& files)
{
    folder.createDirectory();

    for (const auto& [path, bytes] : files)
    {
        const auto file = folder.getChildFile(path);
        // Paths may hold folders of their own, as in "10/splash.jpg".
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::var value;

        // A space is recognised by its place directly within a folder named "Spaces". A
        // description there that is not valid JSON is written as it is, which lets a test plant a
        // damaged one. For an enciphered description, readTree does not give back the text that
        // was passed in.
        if (folder.getParentDirectory().getFileName() == "Spaces" && path == descriptionName && parseJson(bytes, value))
            OXJSONFileHandler::saveEncipheredJSON(file, value);
        else
            std::ofstream(file.getFullPathName().toStdString(), std::ios::binary) << bytes;
    }

    return folder;
}

FileSet readTree(const juce::File& folder)
{
    FileSet files;

    // Hidden files are found because the search flags do not exclude them.
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true))
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        files[file.getRelativePathFrom(folder).toStdString()] = toString(bytes);
    }

    return files;
}

std::string makeZip(const FileSet& files, const std::string& prefix)
{
    constexpr int compressionLevel = 1;
    juce::ZipFile::Builder builder;

    // The builder owns the streams, but they refer to the bytes in `files` without copying them.
    // The set must therefore stay unchanged until writeToStream has run. Entries follow the map's
    // order by path.
    for (const auto& [path, bytes] : files)
        builder.addEntry(new juce::MemoryInputStream(bytes.data(), bytes.size(), false), compressionLevel,
                         prefix + path, {});

    juce::MemoryOutputStream stream;
    builder.writeToStream(stream, nullptr);
    return toString(stream.getMemoryBlock());
}
} // namespace ostrel::test
