#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace ostrel
{

class OXImage;

/** The catalogue of ads. */
struct AdsDescription
{
    /** One picture and where a click on it leads. */
    struct Item
    {
        juce::String img; ///< As the file has it; in the library, the picture's key.
        juce::URL url;
        std::shared_ptr<OXImage> image; ///< Set by the library if the picture is there; not stored.

        static Item fromVar(const juce::var& value);
        juce::var toVar() const;
    };

    /** The three placements that are shown together. */
    struct Bundle
    {
        juce::int64 ID = 0;
        Item splash;
        Item sky_left;
        Item sky_right;

        static Bundle fromVar(const juce::var& value);
        juce::var toVar() const;
    };

    juce::int64 ID = 0;
    juce::int64 Version = 0;
    juce::int64 last_ad = 0;           ///< The bundle whose turn it is.
    std::map<juce::int64, Bundle> ads; ///< By ID.

    static AdsDescription fromVar(const juce::var& value);
    juce::var toVar() const;
};

} // namespace ostrel
