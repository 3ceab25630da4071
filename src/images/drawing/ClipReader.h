#pragma once

#include "images/drawing/DrawingIndex.h"
#include "images/drawing/DrawingState.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace ostrel
{
/** Reads the clipping paths of one drawing into definitions of ours, each once for each view box in which it clips,
    and the clip that an id names found once for it. Any thread; one instance to a drawing. */
class ClipReader
{
public:
    /** Reads what a clipping path holds into a definition, with the state of the element that it clips. */
    using ReadContent =
        std::function<void(const juce::XmlElement& clip, const DrawingState& state, DrawnElement& into)>;

    /** All must outlive this. */
    ClipReader(const DrawingIndex& index, std::vector<DrawnElement>& definitions, ReaderAllowances& budget,
               ReadContent readContent);

    /** The id of our clipping path for a "clip-path" value: empty for none, which the parser reads for a value that
        names no clipping path that holds something. Its content is read and counted once for each view box; nothing,
        with the budget marked as over, where the allowances have no room. */
    std::optional<juce::String> find(const juce::String& value, const DrawingState& state);

private:
    struct WrittenClip
    {
        juce::String id;
        bool reading = true;
    };

    std::optional<juce::String> define(const juce::XmlElement& clip, const DrawingState& state);

    const DrawingIndex& index;
    std::vector<DrawnElement>& definitions;
    ReaderAllowances& budget;
    ReadContent readContent;
    std::map<std::tuple<const juce::XmlElement*, float, float>, WrittenClip> clips;
    std::map<std::tuple<juce::String, float, float>, const juce::XmlElement*> clipsById;
    int numClips = 0;
};
} // namespace ostrel
