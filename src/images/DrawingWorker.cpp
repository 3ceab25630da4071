#include "images/DrawingWorker.h"

#include "images/DrawingWire.h"
#include "platform/ChildProcess.h"
#include "platform/LentMemory.h"
#include "platform/ModulePin.h"
#include "storage/MessageLog.h"

#include <algorithm>
#include <atomic>

namespace ostrel
{
namespace
{
using platform::ChildProcess;

/** The block that is kept from drawing to drawing, as large as a few tiles at once. A larger one, for a preview on a
    large display, is let go after its drawing. Pages that nobody has written take no memory. */
constexpr std::size_t keptBlockBytes = std::size_t{8} << 20;

/** Says once in the process's log why drawings from outside show their placeholder. */
void reportMissingWorker(const juce::File& program, const juce::String& why)
{
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        appendLogMessage("Drawings from outside are not drawn: the program that draws them, "
                         + program.getFullPathName() + ", " + why);
}

template <typename Value>
ChildProcess::Outcome receiveValue(ChildProcess& process, Value& value, ChildProcess::Clock::time_point deadline,
                                   const std::stop_token& stop)
{
    return process.receive(std::as_writable_bytes(std::span(&value, 1)), deadline, stop);
}
} // namespace

DrawingWorker::DrawingWorker() : DrawingWorker(findProgram()) {}

DrawingWorker::DrawingWorker(juce::File workerProgram) : program(std::move(workerProgram)) {}

DrawingWorker::~DrawingWorker() = default;

juce::File DrawingWorker::findProgram()
{
    const auto path = platform::getProgramBesideThisModule(drawingwire::programName);
    return path.empty() ? juce::File() : juce::File(juce::String(path.string()));
}

long DrawingWorker::getProcessId() const noexcept
{
    return process != nullptr ? process->getId() : 0;
}

void DrawingWorker::prepare(const std::stop_token& stop)
{
    start(stop);
}

bool DrawingWorker::start(const std::stop_token& stop)
{
    if (process != nullptr)
        return true;

    if (!program.existsAsFile())
    {
        reportMissingWorker(program, "is missing");
        return false;
    }

    process = ChildProcess::start(program.getFullPathName().toStdString(), {});
    blockLent = false;
    if (process == nullptr)
    {
        reportMissingWorker(program, "does not start");
        return false;
    }

    std::uint32_t word = 0;
    const auto outcome = receiveValue(*process, word, ChildProcess::Clock::now() + DrawingBudget::deadline, stop);
    if (outcome == ChildProcess::Outcome::done && word == drawingwire::hello)
        return true;

    if (outcome != ChildProcess::Outcome::stopped)
        reportMissingWorker(program, "does not answer");
    process = nullptr;
    return false;
}

std::optional<std::vector<juce::Image>>
DrawingWorker::draw(const juce::File& file, std::span<const MultiResImage::Size> sizes, const std::stop_token& stop)
{
    const auto hasNoPixels = [](MultiResImage::Size size) { return size.width <= 0 || size.height <= 0; };
    if (stop.stop_requested() || sizes.empty() || sizes.size() > drawingwire::maxSizes
        || std::ranges::any_of(sizes, hasNoPixels) || !start(stop))
        return std::nullopt;

    const auto path = file.getFullPathName().toStdString();
    if (path.size() > drawingwire::maxPathBytes)
        return std::nullopt;

    // Images that the worker could not hold within its budget would be refused after all its work.
    const auto bytes = drawingwire::getBlockBytes(sizes);
    if (bytes > DrawingBudget::memoryBytes)
        return std::nullopt;
    if (block == nullptr || block->getBytes().size() < bytes)
    {
        block = platform::LentMemory::make(std::max(bytes, keptBlockBytes));
        blockLent = false;
        if (block == nullptr)
            return std::nullopt;
    }

    // Whatever fails from here on leaves the process in an unknown state: it is killed, and the next drawing starts
    // another.
    const auto deadline = ChildProcess::Clock::now() + DrawingBudget::deadline;
    std::vector<juce::Image> images;
    const auto exchange = [&]
    {
        using enum ChildProcess::Outcome;
        if (process->send(drawingwire::writeRequest(path, sizes, !blockLent), deadline, stop) != done
            || (!blockLent && process->lend(*block, deadline, stop) != done))
            return false;
        blockLent = true;

        std::uint32_t answer = 0;
        if (receiveValue(*process, answer, deadline, stop) != done
            || (answer != drawingwire::drawn && answer != drawingwire::refused))
            return false;

        // The sizes are checked against those asked for, so that the images lie within the block.
        std::vector<std::int32_t> sides(answer == drawingwire::drawn ? 2 * sizes.size() : 0);
        if (process->receive(std::as_writable_bytes(std::span(sides)), deadline, stop) != done)
            return false;

        auto pixels = std::span<const std::byte>(block->getBytes());
        for (std::size_t i = 0; i < sides.size() / 2; ++i)
        {
            const MultiResImage::Size made{sides[2 * i], sides[2 * i + 1]};
            if (!drawingwire::isRasterSize(made, sizes[i]))
                return false;

            images.push_back(drawingwire::readImage(made, pixels));
            pixels = pixels.subspan(drawingwire::getPixelBytes(made));
        }
        return true;
    };

    const auto exchanged = exchange();
    if (!exchanged)
        process = nullptr;
    if (block->getBytes().size() > keptBlockBytes)
        block = nullptr;

    if (!exchanged || images.size() != sizes.size())
        return std::nullopt;
    return images;
}
} // namespace ostrel
