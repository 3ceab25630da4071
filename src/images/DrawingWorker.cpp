#include "images/DrawingWorker.h"

#include "images/DrawingWire.h"
#include "platform/ChildProcess.h"
#include "platform/ModulePin.h"
#include "storage/MessageLog.h"

#include <atomic>

namespace ostrel
{
namespace
{
using platform::ChildProcess;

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
    if (stop.stop_requested() || sizes.empty() || sizes.size() > drawingwire::maxSizes || !start(stop))
        return std::nullopt;

    const auto path = file.getFullPathName().toStdString();
    if (path.size() > drawingwire::maxPathBytes)
        return std::nullopt;

    // Whatever fails from here on leaves the process in an unknown state: it is killed, and the next drawing starts
    // another.
    const auto deadline = ChildProcess::Clock::now() + DrawingBudget::deadline;
    std::vector<juce::Image> images;
    const auto exchange = [&]
    {
        using enum ChildProcess::Outcome;
        if (process->send(drawingwire::writeRequest(path, sizes), deadline, stop) != done)
            return false;

        std::uint32_t answer = 0;
        if (receiveValue(*process, answer, deadline, stop) != done
            || (answer != drawingwire::drawn && answer != drawingwire::refused))
            return false;

        std::vector<std::byte> pixels;
        for (std::size_t i = 0; answer == drawingwire::drawn && i < sizes.size(); ++i)
        {
            MultiResImage::Size made;
            std::int32_t side[2] = {};
            if (process->receive(std::as_writable_bytes(std::span(side)), deadline, stop) != done)
                return false;

            made = {side[0], side[1]};
            if (!drawingwire::isPossibleSize(made))
                return false;

            pixels.resize(drawingwire::getPixelBytes(made));
            if (process->receive(pixels, deadline, stop) != done)
                return false;

            images.push_back(drawingwire::readImage(made, pixels));
        }
        return true;
    };

    if (!exchange())
    {
        process = nullptr;
        return std::nullopt;
    }

    if (images.size() != sizes.size())
        return std::nullopt;

    return images;
}
} // namespace ostrel
