#pragma once

#include "images/DecodingThread.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace ostrel
{

/** What is drawn of one picture from outside. It is decoded whole on a DecodingThread, never on the thread that draws
    it, and kept only at the size that it is drawn, so that a large picture costs its pixels while it decodes and little
    after. Any thread but the audio thread; made by std::make_shared.
*/
class DrawnPicture : public std::enable_shared_from_this<DrawnPicture>
{
public:
    /** `decode` gives the whole picture, or null for damaged data. It runs on the decoding thread. */
    explicit DrawnPicture(std::function<juce::Image()> decode);

    /** The picture reduced by `reduction` or less (1 is whole, 2 half as wide and high, and so on), if that much has
        been decoded; else the smaller picture that has been, or null. When that is less than asked, `decoder` (unless
        null) is asked for it for `requester` (see DecodingThread::add), unless it is on its way already, and `onReady`
        is called on the message thread once the decode is over, whatever came of it. A decode that the decoder drops
        calls nobody, and the next request asks again. Data that turned out damaged are not decoded again. */
    juce::Image find(int reduction, DecodingThread* decoder, std::function<void()> onReady,
                     const std::shared_ptr<const DecodingRequester>& requester = nullptr);

private:
    /** Decoding thread. */
    void decodeForDrawing(DecodingThread::JobNumber job);
    void drop(DecodingThread::JobNumber job);

    const std::function<juce::Image()> decode;

    std::mutex mutex;
    juce::Image image;
    int imageReduction = 0;               ///< Of `image`, while it is valid.
    int wantedReduction = 0;              ///< Of the decode on its way; 0 when there is none.
    DecodingThread::JobNumber queued = 0; ///< The job that waits for it, if any.
    bool isDecoding = false;
    bool isDamaged = false;
    std::vector<std::function<void()>> waiting;
};

/** Each square of `reduction` by `reduction` pixels averaged into one, channel by channel, which a picture with
    premultiplied alpha allows: the size rounded up, the last squares cut by the edges. The picture itself for a
    reduction of 1 or less. */
juce::Image reducePicture(const juce::Image& picture, int reduction);

} // namespace ostrel
