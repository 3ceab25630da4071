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
        size, unless it is on its way, and `onReady` is called on the message thread once it has been made at this
        size, or turned out to be refused. A drawing that was refused is not parsed again, and gives null. */
    juce::Image find(MultiResImage::Size pixels, std::function<void()> onReady);

    /** True once the drawing has turned out to be refused. */
    bool isRefused() const;

private:
    /** Decoding thread. Makes the images of all the sizes asked for at once. */
    void make(const std::stop_token& stop);

    const ImageMaker makeImages;
    const std::weak_ptr<DecodingThread> decoder;

    mutable std::mutex mutex;
    std::vector<std::pair<MultiResImage::Size, juce::Image>> made; ///< The one drawn last at the back.
    std::vector<MultiResImage::Size> wanted;
    bool isQueued = false;
    bool isDamaged = false;
    std::vector<std::pair<MultiResImage::Size, std::function<void()>>> waiting;
};

/** The size of a drawing, at the origin: that of an SVG's view box, not of the shapes that happen to be in it. Any
    thread that owns the drawing. */
juce::Rectangle<float> getDrawingSize(const juce::Drawable& drawing);

/** A drawing centred to fill an image of `pixels`, cut to them: as Drawable::drawWithin places it, with the framework's
    bounds of what it draws. A size beyond PictureLimits is made smaller, in proportion. Null for a drawing of no
    extent or of an empty view box. Any thread that owns the drawing. */
juce::Image rasterizeDrawing(const juce::Drawable& drawing, MultiResImage::Size pixels);

} // namespace ostrel
