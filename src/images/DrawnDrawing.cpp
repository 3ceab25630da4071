#include "images/DrawnDrawing.h"

#include "images/ImageHeader.h"

#include <juce_events/juce_events.h>

namespace ostrel
{
namespace
{
/** The sizes kept at once, and waited for: a tile, the preview and the space's own view. */
constexpr std::size_t sizesKept = 3;

/** Within PictureLimits, in the proportion asked for. */
MultiResImage::Size limitSize(MultiResImage::Size pixels)
{
    const auto area = static_cast<double>(pixels.width) * static_cast<double>(pixels.height);
    auto shrink = std::sqrt(static_cast<double>(PictureLimits::pixels) / std::max(area, 1.0));
    shrink = std::min({1.0, shrink, static_cast<double>(PictureLimits::side) / std::max(pixels.width, 1),
                       static_cast<double>(PictureLimits::side) / std::max(pixels.height, 1)});
    const auto scaled = [shrink](int side) { return std::max(1, static_cast<int>(side * shrink)); };
    return {scaled(pixels.width), scaled(pixels.height)};
}
} // namespace

DrawnDrawing::DrawnDrawing(ImageMaker make, std::weak_ptr<DecodingThread> decodingThread)
    : makeImages(std::move(make)), decoder(std::move(decodingThread))
{}

juce::Image DrawnDrawing::find(MultiResImage::Size pixels, std::function<void()> onReady)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return {};

    const std::scoped_lock lock(mutex);
    const auto sameSize = [pixels](const auto& entry) { return entry.first == pixels; };

    if (const auto found = std::ranges::find_if(made, sameSize); found != made.end())
    {
        // The one drawn last stays longest.
        std::rotate(found, found + 1, made.end());
        return made.back().second;
    }

    const auto shown = made.empty() ? juce::Image() : made.back().second;
    const auto thread = decoder.lock();

    if (isDamaged || thread == nullptr)
        return shown;

    if (onReady)
        waiting.emplace_back(pixels, std::move(onReady));

    if (std::ranges::find(wanted, pixels) == wanted.end())
    {
        // While a view is resized only its latest sizes are made.
        wanted.push_back(pixels);
        if (wanted.size() > sizesKept)
            wanted.erase(wanted.begin());
    }

    if (!std::exchange(isQueued, true))
        thread->add(
            [weak = weak_from_this()](const std::stop_token& stop)
            {
                if (const auto drawing = weak.lock())
                    drawing->make(stop);
            });

    return shown;
}

bool DrawnDrawing::isRefused() const
{
    const std::scoped_lock lock(mutex);
    return isDamaged;
}

void DrawnDrawing::make(const std::stop_token& stop)
{
    // Sizes asked for from here on are made by a job of their own, which the asking queues. This thread never holds
    // the decoder itself, whose last owner would then end it here.
    std::vector<MultiResImage::Size> sizes;
    {
        const std::scoped_lock lock(mutex);
        sizes.swap(wanted);
        isQueued = false;
    }

    if (sizes.empty())
        return;

    const auto madeImages = makeImages(sizes, stop);

    // A store that goes waits for no more than the step at work, and what was cut short is no refusal.
    if (stop.stop_requested())
        return;

    std::vector<std::pair<MultiResImage::Size, juce::Image>> images;
    for (std::size_t i = 0; madeImages && i < madeImages->size() && i < sizes.size(); ++i)
        images.emplace_back(sizes[i], (*madeImages)[i]);

    std::vector<std::function<void()>> ready;
    {
        const std::scoped_lock lock(mutex);
        const auto refused = !madeImages || madeImages->size() != sizes.size()
                             || std::ranges::any_of(images, [](const auto& entry) { return entry.second.isNull(); });

        if (refused)
            std::tie(isDamaged, made) = std::pair(true, decltype(made){});
        else
            for (auto& image : images)
            {
                std::erase_if(made, [&](const auto& entry) { return entry.first == image.first; });
                made.push_back(std::move(image));
                if (made.size() > sizesKept)
                    made.erase(made.begin());
            }

        const auto isOver = [&](const auto& call)
        { return isDamaged || std::ranges::find(sizes, call.first) != sizes.end(); };
        const auto over = std::ranges::stable_partition(waiting, [&](const auto& call) { return !isOver(call); });
        for (auto& call : over)
            ready.push_back(std::move(call.second));
        waiting.erase(over.begin(), over.end());
    }

    if (!ready.empty() && !stop.stop_requested())
        juce::MessageManager::callAsync(
            [calls = std::move(ready)]
            {
                for (const auto& call : calls)
                    call();
            });
}

juce::Rectangle<float> getDrawingSize(const juce::Drawable& drawing)
{
    const auto* composite = dynamic_cast<const juce::DrawableComposite*>(&drawing);
    const auto box =
        composite != nullptr ? composite->getBoundingBox() : juce::Parallelogram<float>(drawing.getDrawableBounds());
    return {box.getWidth(), box.getHeight()};
}

juce::Image rasterizeDrawing(const juce::Drawable& drawing, MultiResImage::Size pixels)
{
    // A drawing whose view box is empty draws nothing, as it did when the views drew it themselves.
    const auto bounds = drawing.getDrawableBounds();
    const auto box = getDrawingSize(drawing);
    if (bounds.isEmpty() || box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || pixels.width <= 0
        || pixels.height <= 0)
        return {};

    const auto size = limitSize(pixels);
    const juce::Image image(juce::Image::ARGB, size.width, size.height, true);
    juce::Graphics g(image);
    const juce::RectanglePlacement filling(juce::RectanglePlacement::centred
                                           | juce::RectanglePlacement::fillDestination);
    drawing.draw(g, 1.0f, filling.getTransformToFit(bounds, image.getBounds().toFloat()));
    return image;
}

} // namespace ostrel
