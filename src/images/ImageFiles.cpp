#include "images/ImageFiles.h"

#include "images/ImageDecoder.h"
#include "images/ImageHeader.h"
#include "images/ImageKeys.h"
#include "platform/Files.h"
#include "storage/AtomicWrite.h"
#include "storage/Locations.h"

#include <filesystem>

namespace ostrel
{

namespace
{

constexpr float backendScale = 2.0f;

juce::File withScaleSuffix(const juce::File& file, const juce::String& suffix)
{
    return file.getSiblingFile(file.getFileNameWithoutExtension().removeCharacters("@") + suffix
                               + file.getFileExtension());
}

/** True if another file in the folder holds the same picture, or the name itself gives a scale. */
bool comesWithScales(const juce::File& file)
{
    const auto picture = getPictureKey(file);
    const auto siblings = file.getParentDirectory().findChildFiles(juce::File::findFiles, false);
    const auto isAnotherScale = [&](const auto& other)
    { return other != file && getPictureKey(other).key == picture.key; };

    return picture.scale > 1.0f || std::ranges::any_of(siblings, isAnotherScale);
}

/** A writer for the file's extension, or null. Each write takes one of its own, since the framework's shared formats
    change their settings while they write, and pictures are written on several download threads at once. */
std::unique_ptr<juce::ImageFileFormat> makeWriterFor(const juce::File& file)
{
    if (file.hasFileExtension("png"))
        return std::make_unique<juce::PNGImageFormat>();

    if (file.hasFileExtension("jpg;jpeg"))
        return std::make_unique<juce::JPEGImageFormat>();

    return nullptr;
}

} // namespace

bool isSupportedImageFile(const juce::File& file)
{
    // The framework's test takes a pipe for a file, and reading its header would wait for a writer.
    std::error_code error;
    return file.hasFileExtension("png;svg;jpg;jpeg") && std::filesystem::is_regular_file(toPath(file), error);
}

std::optional<MultiResImage::Size> readImageSize(const juce::File& file)
{
    // A JPEG's frame is looked for this far at most. A file of nothing but empty segments would have the walk read
    // all of it, on the thread that loads the item, which may be the message thread: 256 MB took 2.2 s. Encoders put
    // the frame behind at most a few hundred kilobytes of metadata.
    constexpr juce::int64 maxHeaderBytes = 4 * 1024 * 1024;
    constexpr int bufferSize = 1024;
    juce::FileInputStream stream(file);

    if (stream.failedToOpen())
        return std::nullopt;

    juce::SubregionStream header(&stream, 0, maxHeaderBytes, false);
    juce::BufferedInputStream buffered(header, bufferSize);
    return readImageSize(buffered);
}

juce::Image loadImageFile(const juce::File& file)
{
    std::string bytes;
    if (platform::readRegularFile(toPath(file), PictureLimits::fileBytes, bytes) != platform::ReadOutcome::Read)
        return {};

    return decodeImage(juce::MemoryBlock(bytes.data(), bytes.size()));
}

bool renameWithScaleSuffix(juce::File& file, float scale)
{
    const auto renamed = withScaleSuffix(file, scaleSuffix(scale));

    if (!file.moveFileTo(renamed))
        return false;

    file = renamed;
    return true;
}

bool writeBaseScaleCopy(const juce::Image& image, float scale, const juce::File& file)
{
    const auto format = makeWriterFor(file);
    const auto shrink = [scale](int pixels)
    { return std::max(1, static_cast<int>(static_cast<float>(pixels) / scale)); };

    // Image::rescaled would blend the edges of an opaque picture with memory that it has not cleared.
    const juce::Image copy(image.getFormat(), shrink(image.getWidth()), shrink(image.getHeight()), true);
    juce::Graphics(copy).drawImage(image, copy.getBounds().toFloat());

    juce::MemoryOutputStream bytes;

    return format != nullptr && format->writeImageToStream(copy, bytes)
           && writeFileAtomically(file, asBytes(bytes.getMemoryBlock())).wasOk();
}

bool splitIntoScales(const juce::File& file)
{
    const auto image = loadImageFile(file);

    if (image.isNull())
        return false;

    auto original = file;
    return comesWithScales(file)
           || (renameWithScaleSuffix(original, backendScale) && writeBaseScaleCopy(image, backendScale, file));
}

} // namespace ostrel
