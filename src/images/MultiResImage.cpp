#include "images/MultiResImage.h"

namespace ostrel
{

void MultiResImage::setImageForScale(float scale, const juce::Image& image)
{
    setImageForScale(scale, {image.getWidth(), image.getHeight()}, [image] { return image; });
}

void MultiResImage::setImageForScale(float scale, Size pixels, std::function<juce::Image()> decode)
{
    const std::scoped_lock lock(mutex);
    versions[scale] = {pixels, std::move(decode), {}};
}

juce::Image MultiResImage::getBestImageForScale(float& scale) const
{
    const std::scoped_lock lock(mutex);

    if (versions.empty())
        return {};

    auto best = versions.lower_bound(scale);

    if (best == versions.end())
        --best;

    auto& version = best->second;

    if (version.decode)
        version.image = std::exchange(version.decode, nullptr)();

    scale = best->first;
    return version.image;
}

MultiResImage::Size MultiResImage::getLogicalSize() const
{
    const std::scoped_lock lock(mutex);

    if (versions.empty())
        return {};

    const auto& [scale, version] = versions.contains(1.0f) ? *versions.find(1.0f) : *versions.begin();
    return {static_cast<int>(static_cast<float>(version.pixels.width) / scale),
            static_cast<int>(static_cast<float>(version.pixels.height) / scale)};
}

} // namespace ostrel
