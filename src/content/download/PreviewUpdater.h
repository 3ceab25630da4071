#pragma once

#include "content/download/PreviewsUpdate.h"
#include "content/download/StopCheck.h"

namespace ostrel
{
/** Brings the user tree in line with the backend's listing of spaces or of headphone emulations, item by item.

    An item that is on disk in the listed version gets its `Sort`. One that is playable in another version stays, and
   its successor is asked for. Any other gets a preview folder, if both pictures arrive. Blocks; one thread.
*/
template <typename Record>
class PreviewUpdater
{
public:
    static PreviewsUpdate update(eDCType kind, const std::vector<Record>& listed, const StopCheck& shouldStop);

private:
    PreviewUpdater(eDCType kindOfItems, const StopCheck& stopCheck) : kind(kindOfItems), shouldStop(stopCheck) {}

    void updateItem(const Record& item);
    void updateSort(const Record& stored, const Record& item);
    bool fetchPreview(Record item, const juce::File& target);
    void askForDownload(const Record& item);

    const eDCType kind;
    const StopCheck& shouldStop;
    PreviewsUpdate outcome;
};

extern template class PreviewUpdater<SpaceContentDescription>;
extern template class PreviewUpdater<HeadphonesContentDescription>;
} // namespace ostrel
