#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace ostrel
{

class DecodingRequester;
class DecodingThread;
class DrawnPicture;

/** One picture at one or more scales, each decoded when it is first asked for. Any thread but the audio thread. */
class MultiResImage
{
public:
    struct Size
    {
        int width = 0;
        int height = 0;

        bool operator==(const Size&) const = default;
    };

    /** Replaces whatever this scale held. */
    void setImageForScale(float scale, const juce::Image& image);

    /** The same for an image of `pixels` that `decode` will give; it is called once at most. */
    void setImageForScale(float scale, Size pixels, std::function<juce::Image()> decode);

    /** The same for a picture from outside, which `decoder` decodes for drawing while it lasts. */
    void setImageForScale(float scale, Size pixels, std::function<juce::Image()> decode,
                          std::weak_ptr<DecodingThread> decoder);

    /** The image of the smallest scale that is at least `scale`, else of the largest; `scale` becomes the chosen one.
        Null if there is none, or if its data turn out to be damaged. It is decoded whole on the calling thread, while
        this entry waits: not for a picture from outside on the message thread. */
    juce::Image getBestImageForScale(float& scale) const;

    /** For drawing at the physical scale `scale`: the same choice, at no fewer pixels than that scale needs and at most
        twice as many, or whole; `scale` becomes the scale of the image given. A picture from outside is not decoded
        here: until its decoder has done so for `requester` (see DecodingThread::add), this gives a smaller one that it
        did before, or null, and `onReady` is called on the message thread when the decode is over. Null also for
        damaged data. */
    juce::Image getImageToDraw(float& scale, std::function<void()> onReady,
                               const std::shared_ptr<const DecodingRequester>& requester = nullptr) const;

    /** The size at scale 1.0, worked out from the smallest scale if need be. Decodes nothing. */
    Size getLogicalSize() const;

private:
    struct Version
    {
        Size pixels;
        std::function<juce::Image()> decode; ///< Empty once it has run.
        juce::Image image;
        std::shared_ptr<DrawnPicture> drawn; ///< Only for a picture from outside.
        std::weak_ptr<DecodingThread> decoder;
    };

    using Versions = std::map<float, Version>;

    /** The entry that the choice of getBestImageForScale falls on; there is one. */
    Versions::iterator choose(float scale) const;

    /** The whole image of that entry, decoded now if need be. */
    static const juce::Image& decodeWhole(Version& version);

    mutable std::mutex mutex;
    mutable Versions versions;
};

} // namespace ostrel
