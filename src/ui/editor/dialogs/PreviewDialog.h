#pragma once

#include "ui/editor/browser/BrowserItems.h"
#include "ui/editor/common/PictureRequests.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** Presents a space or a headphone emulation that is not installed, and follows its download.

    Its one button reports `ControlTag::previewAction`: to download the item, and once it is there, to play it. Closing
    the dialog leaves the download running.
*/
class PreviewDialog : public OverlayDialog
{
public:
    explicit PreviewDialog(const ViewContext& viewContext);

    void showItem(eDCType itemKind, BrowserItem itemToShow);

    /** Follows the library and the download; the dialog closes if the item is gone. */
    void refresh();

    eDCType getKind() const noexcept { return kind; }

    /** Null until an item has been shown. */
    BrowserItem getItem() const { return item; }

private:
    /** The picture and the progress bar. */
    struct Artwork : juce::Component
    {
        void paint(juce::Graphics& g) override;

        std::shared_ptr<OXImage> picture;
        std::optional<float> progress;

        /** A preview that shows is what the user looks at: its picture comes before the tiles behind it. */
        PictureRequests pictureRequests{*this, DecodingRequester::Rank::foremost};
    };

    void showDescription();

    const ViewContext context;
    eDCType kind = eDCType::None;
    BrowserItem item;
    Artwork artwork;
    juce::Label name, origin, status;
    juce::TextEditor text;
    OXKickButton action, close;
};

} // namespace ostrel
