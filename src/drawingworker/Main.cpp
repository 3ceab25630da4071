// The worker program that draws drawings from outside for the product's own processes (see images/DrawingWorker.h).
// It sets its budget before it reads anything, then draws one request after another until its parent goes.

#include "images/DrawingFile.h"
#include "images/DrawingWire.h"
#include "images/DrawnDrawing.h"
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
    return request;
}

/** The images of every size, or nothing if any is refused. Memory that runs out refuses the drawing too. */
std::vector<juce::Image> drawAll(const Request& request)
{
    try
    {
        const auto drawing = loadDrawingFile(request.file);
        if (drawing == nullptr)
            return {};

        std::vector<juce::Image> images;
        for (const auto size : request.sizes)
        {
            images.push_back(rasterizeDrawing(*drawing, size));
            if (images.back().isNull())
                return {};
        }
        return images;
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

int work()
{
    if (!platform::capMemory(DrawingBudget::memoryBytes) || !writeValue(drawingwire::hello))
        return 1;

    while (const auto request = readRequest())
    {
        if (!platform::startCpuBudget(DrawingBudget::cpuTime))
            return 1;

        auto images = drawAll(*request);
        platform::endCpuBudget();

        if (!writeValue(images.empty() ? drawingwire::refused : drawingwire::drawn))
            return 1;

        for (auto& image : images)
        {
            const auto bytes = drawingwire::writeImage(image);
            image = {};
            if (!platform::writeStandardOutput(bytes))
                return 1;
        }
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
