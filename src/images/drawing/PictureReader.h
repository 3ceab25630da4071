#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingState.h"

#include <map>
#include <optional>

namespace ostrel
{
/** Reads the pictures of one drawing: each decoded once by the project's decoder, however many elements link it, into
   the model, and each place where it is drawn kept beside it, with an empty group of ours in the drawing to stand for
   it. Any thread; one instance to a drawing. */
class PictureReader
{
public:
    /** All must outlive this. */
    PictureReader(const DrawingIndex& index, DrawingModel& model, ReaderAllowances& budget);

    /** The place of an "image" element, `moved` by the use that draws it if any. Nothing for a picture that the
        parser would not draw (another link, damaged data, no size), and nothing with the budget marked as over where
        its pixels have no room. */
    std::optional<DrawnElement> read(const juce::XmlElement& element, const DrawingState& state,
                                     const juce::AffineTransform* moved);

private:
    int decode(const juce::XmlElement& element);

    const DrawingIndex& index;
    DrawingModel& model;
    ReaderAllowances& budget;
    std::map<const juce::XmlElement*, int> pictures;
    std::map<juce::String, int> links;
};
} // namespace ostrel
