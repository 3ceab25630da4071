#include "images/DrawnPicture.h"

#include <juce_events/juce_events.h>

namespace ostrel
{

DrawnPicture::DrawnPicture(std::function<juce::Image()> decodeWhole) : decode(std::move(decodeWhole)) {}

juce::Image DrawnPicture::find(int reduction, DecodingThread* decoder, std::function<void()> onReady,
                               const std::shared_ptr<const DecodingRequester>& requester)
{
    const std::scoped_lock lock(mutex);

    if ((image.isValid() && imageReduction <= reduction) || isDamaged || decoder == nullptr)
        return image;

    if (onReady)
        waiting.push_back(std::move(onReady));

    // A decode that has begun keeps the reduction that it began with; what it gives is then too small, and the repaint
    // that follows asks again.
    wantedReduction = wantedReduction == 0 ? reduction : std::min(wantedReduction, reduction);

    if (!isDecoding && (queued == 0 || !decoder->ask(queued, requester)))
        queued = decoder->add(
            requester,
            [weak = weak_from_this()](DecodingThread::JobNumber job, const std::stop_token&)
            {
                if (const auto picture = weak.lock())
                    picture->decodeForDrawing(job);
            },
            [weak = weak_from_this()](DecodingThread::JobNumber job)
            {
                if (const auto picture = weak.lock())
                    picture->drop(job);
            });

    return image;
}

void DrawnPicture::decodeForDrawing(DecodingThread::JobNumber job)
{
    int reduction = 0;
    {
        const std::scoped_lock lock(mutex);
        if (queued == job)
            queued = 0;

        // A job queued while the one before had begun finds the decode done.
        if (wantedReduction == 0)
            return;

        reduction = wantedReduction;
        isDecoding = true;
    }

    // Only the reduced picture is kept: the whole one goes with this scope.
    const auto reduced = reducePicture(decode(), reduction);
    std::vector<std::function<void()>> ready;
    {
        const std::scoped_lock lock(mutex);

        if (reduced.isNull())
            isDamaged = true;
        else if (image.isNull() || reduction < imageReduction)
            std::tie(image, imageReduction) = std::pair(reduced, reduction);

        wantedReduction = 0;
        isDecoding = false;
        ready.swap(waiting);
    }

    if (!ready.empty())
        juce::MessageManager::callAsync(
            [calls = std::move(ready)]
            {
                for (const auto& call : calls)
                    call();
            });
}

void DrawnPicture::drop(DecodingThread::JobNumber job)
{
    // Nothing decodes meanwhile: the decoder drops a job between two others. Whoever waited has gone from the screen,
    // and asks again when it comes back.
    const std::scoped_lock lock(mutex);
    if (queued != job)
        return;

    queued = 0;
    wantedReduction = 0;
    waiting.clear();
}

juce::Image reducePicture(const juce::Image& picture, int reduction)
{
    if (reduction <= 1 || picture.isNull())
        return picture;

    const auto shrink = [reduction](int pixels) { return (pixels + reduction - 1) / reduction; };
    const juce::Image reduced(picture.getFormat(), shrink(picture.getWidth()), shrink(picture.getHeight()), false);
    const juce::Image::BitmapData from(picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to(reduced, juce::Image::BitmapData::writeOnly);
    const auto stride = static_cast<size_t>(from.pixelStride);

    // The sum of each channel of each pixel of a row of squares: up to 2^28 pixels of 255, more than 32 bits hold.
    std::vector<std::uint64_t> sums(static_cast<size_t>(to.width) * stride);

    for (int y = 0; y < to.height; ++y)
    {
        const auto top = y * reduction, bottom = std::min(top + reduction, from.height);
        std::ranges::fill(sums, 0);

        for (int row = top; row < bottom; ++row)
        {
            const auto* source = from.getLinePointer(row);
            auto* sum = sums.data();

            for (int x = 0; x < from.width; ++x, source += stride)
                for (size_t channel = 0; channel < stride; ++channel)
                    sum[static_cast<size_t>(x / reduction) * stride + channel] += source[channel];
        }

        auto* destination = to.getLinePointer(y);

        for (int x = 0; x < to.width; ++x, destination += to.pixelStride)
        {
            const auto left = x * reduction, right = std::min(left + reduction, from.width);
            const auto count = static_cast<std::uint64_t>(right - left) * static_cast<std::uint64_t>(bottom - top);

            for (size_t channel = 0; channel < stride; ++channel)
                destination[channel] =
                    static_cast<juce::uint8>((sums[static_cast<size_t>(x) * stride + channel] + count / 2) / count);
        }
    }

    return reduced;
}

} // namespace ostrel
