#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <mutex>

namespace ostrel
{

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

    /** The image of the smallest scale that is at least `scale`, else of the largest; `scale` becomes the chosen one.
        Null if there is none, or if its data turn out to be damaged. */
    juce::Image getBestImageForScale(float& scale) const;

    /** The size at scale 1.0, worked out from the smallest scale if need be. Decodes nothing. */
    Size getLogicalSize() const;

private:
    struct Version
    {
        Size pixels;
        std::function<juce::Image()> decode; ///< Empty once it has run.
        juce::Image image;
    };

    mutable std::mutex mutex;
    mutable std::map<float, Version> versions;
};

} // namespace ostrel
