#pragma once

#include "images/MultiResImage.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace ostrel::platform
{
class ChildProcess;
class LentMemory;
} // namespace ostrel::platform

namespace ostrel
{
/** Draws drawings from outside in a process of the product's own, within a budget of CPU time and memory. One
    thread at a time: the store's decoding thread.

    The worker program reads each drawing as loadDrawingFile does and rasterizes it as rasterizeDrawing does, capped by
    the system at DrawingBudget's CPU time and memory, into a block of memory that it borrows from this process, from
    which the images are copied. The process is started with the first drawing, or by prepare(), and kept for the next
    ones; it is killed at the deadline, when a stop is asked for, and when this goes, and a new one is started for the
    drawing after. The system ends it when the thread that started it ends, or this process, however that ends.
*/
class DrawingWorker
{
public:
    /** Finds the worker program from the module's own path; nothing starts before the first drawing. */
    DrawingWorker();
    explicit DrawingWorker(juce::File program);
    /** Kills the process at once, if there is one. */
    ~DrawingWorker();

    DrawingWorker(const DrawingWorker&) = delete;
    DrawingWorker& operator=(const DrawingWorker&) = delete;

    /** The drawing of `file` centred to fill each of `sizes` (physical pixels) as rasterizeDrawing makes it, or
        nullopt when it is refused: missing, damaged, over the budget, or no worker could draw it. Returns at once,
        with nullopt, once `stop` is requested; the process at work is then killed. */
    std::optional<std::vector<juce::Image>> draw(const juce::File& file, std::span<const MultiResImage::Size> sizes,
                                                 const std::stop_token& stop);

    /** Starts the process if there is none, and waits until it has listed the system's fonts and is ready, so that
        the first drawing need not wait for it. Returns at once once `stop` is requested. */
    void prepare(const std::stop_token& stop);

    /** The system's id of the process at work, or 0 when there is none. */
    long getProcessId() const noexcept;

    /** The worker program beside the module that holds this code. */
    static juce::File findProgram();

private:
    /** Starts the process if there is none, and waits for its word that its budget is set. */
    bool start(const std::stop_token& stop);

    const juce::File program;
    std::unique_ptr<platform::ChildProcess> process;
    std::unique_ptr<platform::LentMemory> block; ///< Where the process puts its images.
    bool blockLent = false;                      ///< To the process at work.
};
} // namespace ostrel
