/*
 * Loads a drawing and paints it at two or three view sizes, either in this process or through a
 * DrawingWorker, and gathers the results in a DrawingTrial. In this process a HangWatch and a
 * CrashNote surround the work, so that a hang or a crash names the drawing on the standard error,
 * and an AllocationCounter supplies the figures that expectWithinMemory checks. The worker's path
 * fills in no memory figures. A drawing that cannot be read still yields two transparent tiles, on
 * which the pixel counters find nothing.
 */
#include "tests/images/DrawingTrial.h"

#include "images/DrawingFile.h"
#include "images/DrawingWire.h"
#include "images/DrawingWorker.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace ostrel::test
{
namespace
{
/** Ends the process when the calling thread has not let it go within the patience. */
class HangWatch
{
public:
    // The lambda takes its own copy of the name, because the thread runs on after the
    // constructor's arguments may be gone.
    explicit HangWatch(const std::string& name, std::chrono::seconds patience = getDrawingPatience())
        : watcher(
            [this, name, patience]
            {
                std::unique_lock lock(mutex);

                // The predicate covers a wake-up without cause and a release that came before the
                // wait began: then the wait returns at once.
                if (!released.wait_for(lock, patience, [this] { return isReleased; }))
                {
                    std::fprintf(stderr, "still reading or drawing %s after %lld s\n", name.c_str(),
                                 static_cast<long long>(patience.count()));
                    std::fflush(stderr);

                    // A hang, not a crash: the note of the crash is not for this end.
                    std::signal(SIGABRT, SIG_DFL);
                    std::abort();
                }
            })
    {}

    ~HangWatch()
    {
        {
            // Setting the flag under the mutex keeps the change from slipping in between the
            // watcher's check and its sleep, where the notification would be lost.
            const std::scoped_lock lock(mutex);
            isReleased = true;
        }

        released.notify_one();
        // The thread uses this object's members, so it must end before they are destroyed;
        // destroying a std::thread that is still joinable would also terminate the process.
        watcher.join();
    }

    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    // Declared last, and so started last: the mutex, the condition and the flag exist before the
    // thread touches them.
    std::thread watcher;
};

/** Names the drawing at work on the standard error when the process crashes while it lives, and then hands the signal
    on to whoever had it before: a sanitizer's report, or the default end. One at a time. */
class CrashNote
{
public:
    explicit CrashNote(const std::string& name)
    {
        // Formatted ahead of time, since snprintf is not async-signal-safe. A long name is cut to
        // fit the 512 bytes with the closing zero, and then loses the line's end.
        std::snprintf(noted.data(), noted.size(), "crashed while reading or drawing %s\n", name.c_str());

        // A stack that overflowed leaves the handler none but a stack of its own.
        stack_t current{};
        // With a null first argument this only asks for the current alternate stack. One that is
        // already set, as a sanitizer may do, is kept.
        sigaltstack(nullptr, &current);

        if ((current.ss_flags & SS_DISABLE) != 0)
        {
            // An alternate stack belongs to the calling thread alone. The buffer of 256 KB is
            // static because the destructor leaves it registered.
            const stack_t own{ownStack.data(), 0, ownStack.size()};
            sigaltstack(&own, nullptr);
        }

        // The keyword is needed: sigaction is also the name of a function, which would hide the
        // type.
        struct sigaction note
        {};
        note.sa_handler = handle;
        // Without this flag the handler would run on the stack that has just overflowed, and fault
        // again.
        note.sa_flags = SA_ONSTACK;
        sigemptyset(&note.sa_mask);

        for (std::size_t i = 0; i < signals.size(); ++i)
            sigaction(signals[i], &note, &previous[i]);
    }

    ~CrashNote()
    {
        for (std::size_t i = 0; i < signals.size(); ++i)
            sigaction(signals[i], &previous[i], nullptr);
    }

    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;

private:
    /** Async-signal-safe: writes the note and puts the previous handler back, so that the fault, met again on
        return, or the abort, which raises once more, reaches it. */
    static void handle(int signal)
    {
        (void)!write(STDERR_FILENO, noted.data(), std::strlen(noted.data()));

        for (std::size_t i = 0; i < signals.size(); ++i)
            if (signals[i] == signal)
                sigaction(signal, &previous[i], nullptr);
    }

    static constexpr std::array<int, 4> signals{SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
    static inline std::array<char, 512> noted{};
    // Parallel to `signals` by index. A second note alive at the same time would save `handle`
    // itself here and lose the original handlers.
    static inline std::array<struct sigaction, 4> previous{};
    static inline std::array<char, 1 << 18> ownStack{};
};

// The sizes are logical: 296 x 166 at density 2 gives an image of 592 x 332 pixels, with the scale
// applied by the transform. A null drawing gives the same image, left transparent.
juce::Image drawInto(const juce::Drawable* drawing, int logicalWidth, int logicalHeight, float density,
                     juce::RectanglePlacement placement)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(float(logicalWidth) * density),
                      juce::roundToInt(float(logicalHeight) * density), true);

    if (drawing != nullptr)
    {
        juce::Graphics graphics(image);
        graphics.addTransform(juce::AffineTransform::scale(density));
        drawing->drawWithin(graphics, juce::Rectangle<float>(float(logicalWidth), float(logicalHeight)), placement,
                            1.0f);
    }

    return image;
}
} // namespace

std::chrono::seconds getDrawingPatience()
{
    return std::chrono::seconds(isSanitizedBuild ? 60 : 3);
}

DrawingTrial tryDrawing(const juce::File& file, const std::string& name, bool inLargestView)
{
    const HangWatch watch(name);
    const CrashNote note(name);
    DrawingTrial trial;
    const AllocationCounter allocations;

    {
        // The drawing lives only in this block, while the painted images stay in the trial. The
        // counter spans both loading and painting.
        const auto drawing = loadDrawingFile(file);
        trial.isRead = drawing != nullptr;
        trial.libraryTile = drawInto(drawing.get(), 320, 180, 1.0f, juce::RectanglePlacement::centred);
        trial.editorTile = drawInto(drawing.get(), 296, 166, 2.0f,
                                    juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);

        if (inLargestView)
            trial.largestView = drawInto(drawing.get(), 1096, 646, 2.0f,
                                         juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    }

    trial.largestRequest = allocations.getLargestRequest();
    trial.peakHeldBytes = allocations.getPeakHeldBytes();
    return trial;
}

DrawingTrial tryDrawingInWorker(const juce::File& file, const std::string& name, bool inLargestView)
{
    // One worker for the process, as the store keeps one for its decoding thread; a drawing at a time.
    static std::mutex oneAtATime;
    static DrawingWorker worker;
    // Taken before the watch starts, so that waiting for another thread's trial does not use up
    // this one's patience.
    const std::scoped_lock lock(oneAtATime);

    const auto deadline = std::chrono::duration_cast<std::chrono::seconds>(DrawingBudget::deadline);
    // Well beyond the worker's own deadline, so the process ends only when the worker fails to
    // return at all. A deadline of 4 s would give 22 s.
    const HangWatch watch(name, deadline * 3 + std::chrono::seconds(10));
    // In pixels, matching the tiles that tryDrawing paints. The order fixes the indices by which
    // the images are taken out below.
    std::vector<MultiResImage::Size> sizes{{320, 180}, {592, 332}};

    if (inLargestView)
        sizes.push_back({2192, 1292});

    DrawingTrial trial;
    const auto images = worker.draw(file, sizes, {});
    // Fewer images than sizes counts as unread, which also keeps the indexing below within bounds.
    trial.isRead = images.has_value() && images->size() == sizes.size();

    if (trial.isRead)
    {
        trial.libraryTile = (*images)[0];
        trial.editorTile = (*images)[1];

        if (inLargestView)
            trial.largestView = (*images)[2];
    }
    else
    {
        // Blank tiles of the usual sizes let callers count pixels without asking first whether the
        // drawing was read. The largest view is left unset.
        trial.libraryTile = juce::Image(juce::Image::ARGB, 320, 180, true);
        trial.editorTile = juce::Image(juce::Image::ARGB, 592, 332, true);
    }

    return trial;
}

void expectWithinMemory(const DrawingTrial& trial)
{
    EXPECT_LE(trial.largestRequest, drawingMemory) << "the largest block";
    EXPECT_LE(trial.peakHeldBytes, drawingMemory) << "held at once";
}

int countPixelsOf(const juce::Image& tile, juce::Colour colour)
{
    const juce::Image::BitmapData pixels(tile, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < tile.getHeight(); ++y)
        for (int x = 0; x < tile.getWidth(); ++x)
        {
            const auto pixel = pixels.getPixelColour(x, y);
            // Nearly opaque, and less than 16 away in each colour channel: for a green of 136,
            // values from 121 to 151 match. The condition adds 0 or 1.
            count += pixel.getAlpha() > 240 && std::abs(pixel.getRed() - colour.getRed()) < 16
                     && std::abs(pixel.getGreen() - colour.getGreen()) < 16
                     && std::abs(pixel.getBlue() - colour.getBlue()) < 16;
        }

    return count;
}

// Any alpha above 0 counts, so the faint pixels of a smoothed edge do too, whatever their colour.
int countDrawnPixels(const juce::Image& tile)
{
    const juce::Image::BitmapData pixels(tile, juce::Image::BitmapData::readOnly);
    int count = 0;

    for (int y = 0; y < tile.getHeight(); ++y)
        for (int x = 0; x < tile.getWidth(); ++x)
            count += pixels.getPixelColour(x, y).getAlpha() > 0;

    return count;
}
} // namespace ostrel::test
