/*
 * Keeps bitmaps and drawings in two maps by key and puts off their decoding or parsing. Both
 * loaders fill maps of their own without the lock, then hand them to add, which merges them under
 * it; getImage looks among the bitmaps first, then among the drawings. Drawings from folders go
 * through the worker, embedded ones are parsed on the thread that asks.
 */
#include "images/MRImagesContainer.h"

#include "images/DrawingWorker.h"
#include "images/EmbeddedResources.h"
#include "images/ImageFiles.h"
#include "images/ImageHeader.h"
#include "images/ImageKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace ostrel
{

namespace
{

juce::Image loadEmbeddedImage(const EmbeddedResource& resource)
{
    return juce::ImageCache::getFromMemory(resource.data, resource.size);
}

MultiResImage& findOrCreate(std::shared_ptr<MultiResImage>& entry)
{
    // Files that differ only in scale share an entry: Knob.png and Knob2x.png both come to
    // Knob_png.
    if (entry == nullptr)
        entry = std::make_shared<MultiResImage>();

    return *entry;
}

/** Draws `file` in the store's worker, while the store lasts. Decoding thread. */
DrawnDrawing::ImageMaker drawInWorker(std::weak_ptr<DrawingWorker> worker, const juce::File& file)
{
    // The weak pointer lets this function outlast the store without keeping the worker alive; it
    // then yields nullopt.
    return [worker = std::move(worker), file](std::span<const MultiResImage::Size> sizes,
                                              const std::stop_token& stop) -> std::optional<std::vector<juce::Image>>
    {
        if (const auto owner = worker.lock())
            return owner->draw(file, sizes, stop);
        return std::nullopt;
    };
}

} // namespace

int MRImagesContainer::registerEmbeddedSvgs()
{
    Bitmaps newBitmaps;
    Drawings newDrawings;

    for (const auto& resource : getEmbeddedResources())
    {
        const juce::String name(resource.name);
        const auto numBytes = static_cast<size_t>(resource.size);
        PictureKey picture;

        // Tested first, since parseScaleFromName accepts "_svg" as a suffix too and would take a
        // drawing for a bitmap.
        if (name.endsWith("_svg"))
        {
            newDrawings[name].parse = [=] { return juce::Drawable::createFromImageData(resource.data, numBytes); };
        }
        else if (parseScaleFromName(name, picture.key, picture.scale))
        {
            juce::MemoryInputStream stream(resource.data, numBytes, false);

            // No decoder is passed, so getImageToDraw decodes an embedded bitmap whole, on the
            // calling thread.
            if (const auto size = readImageSize(stream))
                findOrCreate(newBitmaps[picture.key])
                    .setImageForScale(picture.scale, *size, [resource] { return loadEmbeddedImage(resource); });
        }
    }

    return add(std::move(newBitmaps), std::move(newDrawings));
}

int MRImagesContainer::loadImagesFromFolder(const juce::File& folder)
{
    Bitmaps newBitmaps;
    Drawings newDrawings;

    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
    {
        if (!isSupportedImageFile(file))
            continue;

        const auto picture = getPictureKey(file, file.getParentDirectory() == folder ? 1 : 2);

        if (file.hasFileExtension("svg"))
            newDrawings[picture.key].outside = std::make_shared<DrawnDrawing>(drawInWorker(worker, file), decoder);
        else if (const auto size = readImageSize(file); size && isReasonableImageSize(*size))
        {
            const auto decode = [file] { return loadImageFile(file); };
            findOrCreate(newBitmaps[picture.key]).setImageForScale(picture.scale, *size, decode, decoder);
        }
    }

    return add(std::move(newBitmaps), std::move(newDrawings));
}

bool MRImagesContainer::holdsDrawingsFromFolders() const
{
    const std::scoped_lock lock(mutex);
    return std::ranges::any_of(drawables, [](const auto& entry) { return entry.second.outside != nullptr; });
}

void MRImagesContainer::prepareWorker()
{
    decoder->add(nullptr,
                 [worker = std::weak_ptr(worker)](DecodingThread::JobNumber, const std::stop_token& stop)
                 {
                     if (const auto owner = worker.lock())
                         owner->prepare(stop);
                 });
}

std::shared_ptr<OXImage> MRImagesContainer::getImage(const juce::String& key) const
{
    const std::scoped_lock lock(mutex);

    if (const auto bitmap = bitmaps.find(key); bitmap != bitmaps.end())
        return std::make_shared<OXImage>(bitmap->second);

    const auto found = drawables.find(key);

    if (found == drawables.end())
        return nullptr;

    auto& drawing = found->second;

    if (drawing.outside != nullptr)
        return std::make_shared<OXImage>(drawing.outside);

    // The function is emptied before it runs, so a drawing that fails to parse is not tried again
    // and gives null from then on. The lock, held throughout, keeps two threads from parsing it at
    // once.
    if (drawing.parse)
        drawing.drawable = std::exchange(drawing.parse, nullptr)();

    return drawing.drawable != nullptr ? std::make_shared<OXImage>(drawing.drawable) : nullptr;
}

bool MRImagesContainer::isDecoding() const
{
    return decoder->isBusy();
}

int MRImagesContainer::add(Bitmaps&& newBitmaps, Drawings&& newDrawings)
{
    const std::scoped_lock lock(mutex);

    // The whole entry is replaced, not merged scale by scale: if Knob_png had 1.0 and 2.0 and the
    // new folder holds just Knob2x.png, only 2.0 remains.
    for (auto& [key, bitmap] : newBitmaps)
        bitmaps[key] = std::move(bitmap);

    // Here too the whole entry must go: an outside left from before would win over a new parse in
    // getImage.
    for (auto& [key, drawing] : newDrawings)
        drawables[key] = std::move(drawing);

    return static_cast<int>(bitmaps.size() + drawables.size());
}

} // namespace ostrel
