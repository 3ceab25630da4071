#pragma once

#include "images/DecodingThread.h"
#include "images/MultiResImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace ostrel
{

/** What is drawn of one drawing from outside. Its images are made on a DecodingThread, never on the thread that draws
   it (for a drawing from a folder, by a DrawingWorker in a process of its own), and kept only as images of the few
   sizes at which it is drawn. Any thread but the audio thread; made by std::make_shared.
*/
class DrawnDrawing : public std::enable_shared_from_this<DrawnDrawing>
{
public:
    /** Gives the images of the drawing at each of the sizes asked for (physical pixels), or nullopt when it is refused;
        it looks at the token as DecodingThread asks of a long job. */
    using ImageMaker = std::function<std::optional<std::vector<juce::Image>>(std::span<const MultiResImage::Size>,
                                                                             const std::stop_token&)>;

    /** `make` runs on the thread of `decoder`, which makes the drawing while it lasts. */
    DrawnDrawing(ImageMaker make, std::weak_ptr<DecodingThread> decoder);

    /** The drawing centred to fill `pixels` (physical pixels) and cut to them, if it has been made at that size. Else
        what was made at another size, for the caller to scale, or null; then the decoder is asked to make it at this
        size for `requester` (see DecodingThread::add), unless it is on its way, and `onReady` is called on the message
        thread once it has been made at this size, or turned out to be refused. A size whose every requester has gone
        or left the screen by the time that the decoder comes to it is not made, nor is anybody called: the next
        request asks again. A drawing that was refused is not parsed again, and gives null. */
    juce::Image find(MultiResImage::Size pixels, std::function<void()> onReady,
                     const std::shared_ptr<const DecodingRequester>& requester = nullptr);

    /** True once the drawing has turned out to be refused. */
    bool isRefused() const;

private:
    /** Decoding thread. Makes the images of all the sizes asked for that some requester still holds, at once. */
    void make(DecodingThread::JobNumber job, const std::stop_token& stop);

    /** Decoding thread. For a job that the decoder dropped. */
    void drop(DecodingThread::JobNumber job);

    const ImageMaker makeImages;
    const std::weak_ptr<DecodingThread> decoder;

    mutable std::mutex mutex;
    std::vector<std::pair<MultiResImage::Size, juce::Image>> made; ///< The one drawn last at the back.
    std::vector<std::pair<MultiResImage::Size, std::vector<DecodingRequester::Interest>>> wanted;
    std::vector<MultiResImage::Size> making; ///< By the job at work.
    DecodingThread::JobNumber queued = 0;    ///< The job that waits to make what is wanted, if any.
    bool isDamaged = false;
    std::vector<std::pair<MultiResImage::Size, std::function<void()>>> waiting;
};

/** The size of a drawing, at the origin: that of an SVG's view box, not of the shapes that happen to be in it. Any
    thread that owns the drawing. */
juce::Rectangle<float> getDrawingSize(const juce::Drawable& drawing);

/** A drawing centred to fill an image of `pixels`, cut to them: as Drawable::drawWithin places it, with the framework's
    bounds of what it draws. A size beyond PictureLimits is made smaller, in proportion (see getRasterSize). Null for a
    drawing of no extent or of an empty view box, or a size of none. Any thread that owns the drawing. */
juce::Image rasterizeDrawing(const juce::Drawable& drawing, MultiResImage::Size pixels);

/** The size of the image that rasterizeDrawing makes for `pixels`, which are at least one by one: theirs, or within
    PictureLimits in the same proportion. */
MultiResImage::Size getRasterSize(MultiResImage::Size pixels);

/** Draws `drawing` on `image`, which is clear, as rasterizeDrawing draws it on its own; false, with nothing drawn, for
    a drawing that rasterizeDrawing refuses. For an image whose pixels lie elsewhere. */
bool rasterizeDrawingOnto(const juce::Drawable& drawing, const juce::Image& image);

} // namespace ostrel
