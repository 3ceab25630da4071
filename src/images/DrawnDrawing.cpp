#include "images/DrawnDrawing.h"

#include "images/ImageHeader.h"

#include <juce_events/juce_events.h>

namespace ostrel
{
namespace
{
/** The sizes kept at once, and waited for: a tile, the preview and the space's own view. */
constexpr std::size_t sizesKept = 3;

} // namespace

DrawnDrawing::DrawnDrawing(ImageMaker make, std::weak_ptr<DecodingThread> decodingThread)
    : makeImages(std::move(make)), decoder(std::move(decodingThread))
{}

juce::Image DrawnDrawing::find(MultiResImage::Size pixels, std::function<void()> onReady,
                               const std::shared_ptr<const DecodingRequester>& requester)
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

    // The job at work calls once it is over.
    if (std::ranges::find(making, pixels) != making.end())
        return shown;

    auto size = std::ranges::find_if(wanted, sameSize);
    if (size == wanted.end())
    {
        // While a view is resized only its latest sizes are made.
        wanted.emplace_back(pixels, std::vector<DecodingRequester::Interest>{});
        if (wanted.size() > sizesKept)
            wanted.erase(wanted.begin());
        size = std::prev(wanted.end());
    }

    auto& interests = size->second;
    std::erase_if(interests, [&](const auto& interest) { return interest.isFrom(requester) || !interest.holds(); });
    interests.emplace_back(requester);

    if (queued == 0 || !thread->ask(queued, requester))
        queued = thread->add(
            requester,
            [weak = weak_from_this()](DecodingThread::JobNumber job, const std::stop_token& stop)
            {
                if (const auto drawing = weak.lock())
                    drawing->make(job, stop);
            },
            [weak = weak_from_this()](DecodingThread::JobNumber job)
            {
                if (const auto drawing = weak.lock())
                    drawing->drop(job);
            });

    return shown;
}

bool DrawnDrawing::isRefused() const
{
    const std::scoped_lock lock(mutex);
    return isDamaged;
}

void DrawnDrawing::make(DecodingThread::JobNumber job, const std::stop_token& stop)
{
    // Sizes asked for from here on are made by a job of their own, which the asking queues. This thread never holds
    // the decoder itself, whose last owner would then end it here.
    std::vector<MultiResImage::Size> sizes;
    {
        const std::scoped_lock lock(mutex);
        if (queued == job)
            queued = 0;

        // Nobody waits for a size whose requesters have all gone: they ask again when they come back.
        for (const auto& [size, interests] : std::exchange(wanted, {}))
            if (std::ranges::any_of(interests, [](const auto& interest) { return interest.holds(); }))
                sizes.push_back(size);
            else
                std::erase_if(waiting, [size](const auto& call) { return call.first == size; });

        // A job queued while the one before had begun finds its sizes made.
        making = sizes;
        if (sizes.empty())
            return;
    }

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
        making.clear();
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

void DrawnDrawing::drop(DecodingThread::JobNumber job)
{
    // Nothing is made meanwhile: the decoder drops a job between two others. Whoever waited has gone from the screen,
    // and asks again when it comes back.
    const std::scoped_lock lock(mutex);
    if (queued != job)
        return;

    queued = 0;
    wanted.clear();
    waiting.clear();
}

juce::Rectangle<float> getDrawingSize(const juce::Drawable& drawing)
{
    const auto* composite = dynamic_cast<const juce::DrawableComposite*>(&drawing);
    const auto box =
        composite != nullptr ? composite->getBoundingBox() : juce::Parallelogram<float>(drawing.getDrawableBounds());
    return {box.getWidth(), box.getHeight()};
}

namespace
{
/** Where the drawing's shapes lie, or nothing for a drawing that draws nothing: one whose view box is empty draws
    nothing, as it did when the views drew it themselves. */
std::optional<juce::Rectangle<float>> getDrawnBounds(const juce::Drawable& drawing)
{
    const auto bounds = drawing.getDrawableBounds();
    const auto box = getDrawingSize(drawing);
    if (bounds.isEmpty() || box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return std::nullopt;
    return bounds;
}

void drawWithin(const juce::Drawable& drawing, juce::Rectangle<float> bounds, const juce::Image& image)
{
    juce::Graphics g(image);
    const juce::RectanglePlacement filling(juce::RectanglePlacement::centred
                                           | juce::RectanglePlacement::fillDestination);
    drawing.draw(g, 1.0f, filling.getTransformToFit(bounds, image.getBounds().toFloat()));
}
} // namespace

MultiResImage::Size getRasterSize(MultiResImage::Size pixels)
{
    const auto area = static_cast<double>(pixels.width) * static_cast<double>(pixels.height);
    auto shrink = std::sqrt(static_cast<double>(PictureLimits::pixels) / std::max(area, 1.0));
    shrink = std::min({1.0, shrink, static_cast<double>(PictureLimits::side) / std::max(pixels.width, 1),
                       static_cast<double>(PictureLimits::side) / std::max(pixels.height, 1)});
    const auto scaled = [shrink](int side) { return std::max(1, static_cast<int>(side * shrink)); };
    return {scaled(pixels.width), scaled(pixels.height)};
}

juce::Image rasterizeDrawing(const juce::Drawable& drawing, MultiResImage::Size pixels)
{
    const auto bounds = getDrawnBounds(drawing);
    if (!bounds || pixels.width <= 0 || pixels.height <= 0)
        return {};

    const auto size = getRasterSize(pixels);
    const juce::Image image(juce::Image::ARGB, size.width, size.height, true);
    drawWithin(drawing, *bounds, image);
    return image;
}

bool rasterizeDrawingOnto(const juce::Drawable& drawing, const juce::Image& image)
{
    const auto bounds = getDrawnBounds(drawing);
    if (bounds)
        drawWithin(drawing, *bounds, image);
    return bounds.has_value();
}

} // namespace ostrel
