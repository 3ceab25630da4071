/*
 * Holds one picture at several scales and picks the smallest scale no less than the one asked, or
 * else the largest. A version with a DrawnPicture is drawn reduced through it, outside the lock,
 * unless it is already decoded whole; the others are decoded whole on first use, under the lock.
 * The scale passed in is overwritten with that of the image returned.
 */
#include "images/MultiResImage.h"

#include "images/DrawnPicture.h"

namespace ostrel
{

namespace
{
/** A reduction of more would leave no pixel of the largest picture. */
constexpr int maxReduction = 1 << 15;

/** The largest power of two that is no more than `ratio`, the version's pixels to a pixel drawn. */
int chooseReduction(float ratio)
{
    int reduction = 1;

    // A version at 2.0 drawn at 0.5 has the ratio 4 and the result 4; a ratio of 3.9 gives 2. The
    // bound also ends the loop for an infinite ratio.
    while (reduction < maxReduction && static_cast<float>(reduction) * 2.0f <= ratio)
        reduction *= 2;

    return reduction;
}
} // namespace

void MultiResImage::setImageForScale(float scale, const juce::Image& image)
{
    setImageForScale(scale, {image.getWidth(), image.getHeight()}, [image] { return image; });
}

void MultiResImage::setImageForScale(float scale, Size pixels, std::function<juce::Image()> decode)
{
    const std::scoped_lock lock(mutex);
    versions[scale] = {pixels, std::move(decode), {}, nullptr, {}};
}

void MultiResImage::setImageForScale(float scale, Size pixels, std::function<juce::Image()> decode,
                                     std::weak_ptr<DecodingThread> decoder)
{
    // Copies decode, so it must come before the move below.
    auto drawn = std::make_shared<DrawnPicture>(decode);
    const std::scoped_lock lock(mutex);
    versions[scale] = {pixels, std::move(decode), {}, std::move(drawn), std::move(decoder)};
}

juce::Image MultiResImage::getBestImageForScale(float& scale) const
{
    const std::scoped_lock lock(mutex);

    if (versions.empty())
        return {};

    const auto best = choose(scale);
    scale = best->first;
    return decodeWhole(best->second);
}

juce::Image MultiResImage::getImageToDraw(float& scale, std::function<void()> onReady,
                                          const std::shared_ptr<const DecodingRequester>& requester) const
{
    const auto asked = scale;
    std::shared_ptr<DrawnPicture> drawn;
    std::shared_ptr<DecodingThread> decoder;
    int chosenWidth = 0;
    {
        const std::scoped_lock lock(mutex);

        if (versions.empty())
            return {};

        const auto best = choose(asked);
        scale = best->first;
        auto& version = best->second;

        // What is decoded whole already costs nothing more to draw.
        if (version.drawn == nullptr || version.image.isValid())
            return decodeWhole(version);

        drawn = version.drawn;
        decoder = version.decoder.lock();
        chosenWidth = version.pixels.width;
    }

    const auto image = drawn->find(chooseReduction(scale / asked), decoder.get(), std::move(onReady), requester);

    // Goes by the width received: a version 400 wide at 2.0 that comes back 100 wide has the scale
    // 0.5.
    if (image.isValid() && chosenWidth > 0)
        scale *= static_cast<float>(image.getWidth()) / static_cast<float>(chosenWidth);

    return image;
}

MultiResImage::Size MultiResImage::getLogicalSize() const
{
    const std::scoped_lock lock(mutex);

    if (versions.empty())
        return {};

    // Without a version at 1.0 the smallest scale serves: 101 pixels at 2.0 give 50, the fraction
    // cut off.
    const auto& [scale, version] = versions.contains(1.0f) ? *versions.find(1.0f) : *versions.begin();
    return {static_cast<int>(static_cast<float>(version.pixels.width) / scale),
            static_cast<int>(static_cast<float>(version.pixels.height) / scale)};
}

MultiResImage::Versions::iterator MultiResImage::choose(float scale) const
{
    // Needs the lock and at least one version, since an empty map has nothing to step back to.
    // With versions at 1.0 and 2.0, asking for 1.5 or for 3.0 gives 2.0.
    auto best = versions.lower_bound(scale);

    if (best == versions.end())
        --best;

    return best;
}

const juce::Image& MultiResImage::decodeWhole(Version& version)
{
    // Runs at most once, under the caller's lock; a decode that fails leaves a null image and is
    // not repeated here.
    if (version.decode)
        version.image = std::exchange(version.decode, nullptr)();

    return version.image;
}

} // namespace ostrel
