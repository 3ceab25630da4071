#pragma once

#include "constants/ContentKinds.h"
#include "content/records/AdsDescription.h"
#include "content/records/BinauralProfileDescription.h"
#include "content/records/HeadphoneCompensationBundleDescription.h"
#include "content/records/HeadphonesContentDescription.h"
#include "content/records/NewsDescription.h"
#include "content/records/RoomEQBundleDescription.h"
#include "content/records/SpaceContentDescription.h"

#include <variant>

namespace ostrel
{

/** Any one record, or none. The index is the record's eDCType, but for the room EQs.

    Every record's fromVar takes whatever it is given: a missing key reads as 0, false or empty, and a value of another
    type is converted. Every toVar lists its keys in ascending order.
*/
using ContentDescription =
    std::variant<std::nullptr_t, SpaceContentDescription, PlaybackSystemDescription, HeadphonesContentDescription,
                 HeadphoneCompensationDescription, HeadphoneCompensationBundleDescription, BinauralProfileDescription,
                 NewsDescription, RoomEQBundleDescription, AdsDescription>;

} // namespace ostrel
