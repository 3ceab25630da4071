#pragma once

#include "images/DecodingThread.h"
#include "images/DrawingWorker.h"
#include "images/OXImage.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace ostrel
{

/** The store from which the views take their pictures, by the keys of ImageKeys.h.

    Loading reads no more of a bitmap than its header, and nothing of a drawing. A drawing of the product's own is
    parsed when it is first looked up, a bitmap decoded when it is first drawn. A bitmap from a folder is decoded for
    drawing on a thread of the store's, one at a time, and kept at the size drawn (see MultiResImage::getImageToDraw);
    a drawing from a folder is drawn from there too, at the size drawn, in a worker process within a budget (see
    DrawnDrawing and DrawingWorker). Any thread but the audio thread may call; destroying the store waits for the step
   at work of a decode, and kills the worker at once.
*/
class MRImagesContainer
{
public:
    /** Adds every embedded picture, drawings and bitmaps alike, and returns the number of keys in the store. Decoded
        bitmaps are shared with other stores through JUCE's image cache. */
    int registerEmbeddedSvgs();

    /** Adds every picture in and below `folder` and returns the number of keys in the store. A key that was there
        already now means the files as they are on disk; handles given out before keep the old picture. */
    int loadImagesFromFolder(const juce::File& folder);

    /** Starts the worker that draws the drawings from folders, on the store's thread, unless it runs, so that the first
        of them need not wait for its start and its first look at the fonts, some 60 ms. For a library that shows such
        drawings, or soon will. */
    void prepareWorker();

    /** True once a drawing from a folder has been added. */
    bool holdsDrawingsFromFolders() const;

    /** Null for an unknown key. */
    std::shared_ptr<OXImage> getImage(const juce::String& key) const;

    /** True while a bitmap or a drawing from a folder is being made for drawing, or waits to be. */
    bool isDecoding() const;

private:
    struct Drawing
    {
        std::function<std::unique_ptr<juce::Drawable>()> parse; ///< Empty once it has run.
        std::shared_ptr<juce::Drawable> drawable;
        std::shared_ptr<DrawnDrawing> outside; ///< Instead of the two above, for a drawing from a folder.
    };

    using Bitmaps = std::map<juce::String, std::shared_ptr<MultiResImage>>;
    using Drawings = std::map<juce::String, Drawing>;

    int add(Bitmaps&& newBitmaps, Drawings&& newDrawings);

    mutable std::mutex mutex;
    Bitmaps bitmaps;
    mutable Drawings drawables;

    /** Draws the drawings from a folder, on the decoder's thread only; it goes after the decoder, which holds it
        weakly, as the entries do. */
    const std::shared_ptr<DrawingWorker> worker = std::make_shared<DrawingWorker>();

    /** Last, so that its decode at work ends before the rest of the store goes. Entries hold it weakly. */
    const std::shared_ptr<DecodingThread> decoder = std::make_shared<DecodingThread>();
};

} // namespace ostrel
