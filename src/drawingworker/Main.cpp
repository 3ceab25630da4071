// The worker program that draws drawings from outside for the product's own processes (see images/DrawingWorker.h).
// It sets its budget before it reads anything, then draws one request after another until its parent goes.

#include "images/DrawingFile.h"
#include "images/DrawingWire.h"
#include "images/DrawnDrawing.h"
#include "images/SystemFonts.h"
#include "platform/LentMemory.h"
#include "platform/WorkerLimits.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{
namespace
{
template <typename Value>
bool readValue(Value& value)
{
    return platform::readStandardInput(std::as_writable_bytes(std::span(&value, 1)));
}

template <typename Value>
bool writeValue(Value value)
{
    return platform::writeStandardOutput(std::as_bytes(std::span(&value, 1)));
}

struct Request
{
    juce::File file;
    std::vector<MultiResImage::Size> sizes;
    bool lending = false;
};

std::optional<Request> readRequest()
{
    std::uint32_t pathBytes = 0;
    if (!readValue(pathBytes) || pathBytes > drawingwire::maxPathBytes)
        return std::nullopt;

    std::string path(pathBytes, '\0');
    std::uint32_t count = 0;
    if (!platform::readStandardInput(std::as_writable_bytes(std::span(path))) || !readValue(count)
        || count > drawingwire::maxSizes)
        return std::nullopt;

    Request request{juce::File(juce::String::fromUTF8(path.data(), static_cast<int>(path.size()))), {}};
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::int32_t side[2] = {};
        if (!platform::readStandardInput(std::as_writable_bytes(std::span(side))))
            return std::nullopt;
        request.sizes.push_back({side[0], side[1]});
    }

    std::uint32_t lending = 0;
    if (!readValue(lending) || lending > 1)
        return std::nullopt;
    request.lending = lending == 1;
    return request;
}

/** Pixels of an image that lie in the lent block, where the client reads them, so that they are drawn there and
    cross no channel. The block outlives every image on it. */
class PixelsInBlock : public juce::ImagePixelData
{
public:
    PixelsInBlock(MultiResImage::Size size, std::span<std::byte> where)
        : ImagePixelData(juce::Image::ARGB, size.width, size.height), pixels(where)
    {
        std::ranges::fill(pixels, std::byte{0});
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(juce::Image(*this));
    }

    void initialiseBitmapData(juce::Image::BitmapData& data, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = static_cast<std::size_t>(y) * rowBytes() + static_cast<std::size_t>(x) * 4;
        data.data = reinterpret_cast<juce::uint8*>(pixels.data() + offset);
        data.size = pixels.size() - offset;
        data.pixelFormat = pixelFormat;
        data.lineStride = static_cast<int>(rowBytes());
        data.pixelStride = 4;
        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    Ptr clone() override { return drawingwire::readImage({width, height}, pixels).getPixelData(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    std::size_t rowBytes() const { return static_cast<std::size_t>(width) * 4; }

    const std::span<std::byte> pixels;
};

/** Draws the images of every size in `block`, one after another, and gives the size of each; nothing if any is
    refused, or if they do not fit. Memory that runs out refuses the drawing too. */
std::vector<MultiResImage::Size> drawAll(const Request& request, std::span<std::byte> block)
{
    try
    {
        const auto drawing = loadDrawingFile(request.file);
        if (drawing == nullptr)
            return {};

        std::vector<MultiResImage::Size> made;
        for (const auto size : request.sizes)
        {
            if (size.width <= 0 || size.height <= 0)
                return {};

            const auto pixels = drawingwire::getPixelBytes(made.emplace_back(getRasterSize(size)));
            if (pixels > block.size())
                return {};

            const juce::Image image(new PixelsInBlock(made.back(), block.first(pixels)));
            if (!rasterizeDrawingOnto(*drawing, image))
                return {};
            block = block.subspan(pixels);
        }
        return made;
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

/** Draws a word once, before the first request, so that the framework makes the typeface of its default font while
    the client has nothing to draw, not in the first drawing of a word. Within the cap on memory, and outside the
    budget of CPU time, which is the drawings'. */
void lookAtTheFonts()
{
    const juce::Image image(juce::Image::ARGB, 32, 16, true);
    juce::Graphics g(image);
    g.setFont(14.0f);
    g.drawSingleLineText("Room", 0, 14);
}

int work()
{
#if !JUCE_WINDOWS
    // Before the cap, so that the threads that open the font files leave all of the memory to the drawings.
    SystemFonts::takeOverThisProcess();
#endif
    if (!platform::capMemory(DrawingBudget::memoryBytes) || !writeValue(drawingwire::hello))
        return 1;

    lookAtTheFonts();

    std::unique_ptr<platform::BorrowedMemory> block;
    while (const auto request = readRequest())
    {
        if (request->lending)
            block = platform::BorrowedMemory::receive();
        if (block == nullptr || !platform::startCpuBudget(DrawingBudget::cpuTime))
            return 1;

        const auto made = drawAll(*request, block->getBytes());
        platform::endCpuBudget();

        // In one piece, which wakes the client once.
        std::vector<std::uint32_t> answer{made.empty() ? drawingwire::refused : drawingwire::drawn};
        for (const auto size : made)
            answer.insert(answer.end(),
                          {static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height)});
        if (!platform::writeStandardOutput(std::as_bytes(std::span(answer))))
            return 1;
    }

    // The parent has gone, or said something that no client says.
    return 0;
}
} // namespace
} // namespace ostrel

int main(int argc, char* argv[])
{
    // The last argument is the parent's id, which ChildProcess adds.
    if (argc < 2 || !ostrel::platform::endWithParent(argv[argc - 1]))
        return 1;

    return ostrel::work();
}
