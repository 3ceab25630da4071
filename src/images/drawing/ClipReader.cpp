#include "images/drawing/ClipReader.h"

#include "images/drawing/SvgSyntax.h"

namespace ostrel
{
ClipReader::ClipReader(const DrawingIndex& drawingIndex, std::vector<DrawnElement>& writtenDefinitions,
                       ReaderAllowances& drawingBudget, ReadContent reader)
    : index(drawingIndex), definitions(writtenDefinitions), budget(drawingBudget), readContent(std::move(reader))
{}

std::optional<juce::String> ClipReader::find(const juce::String& value, const DrawingState& state)
{
    const auto id = svg::getUrlTarget(value);

    if (id.isEmpty())
        return juce::String();

    const auto key = std::make_tuple(id, state.viewBoxW, state.viewBoxH);

    if (const auto known = clipsById.find(key); known != clipsById.end())
        return known->second != nullptr ? define(*known->second, state) : juce::String();

    // The parser takes the first element of the id that is a clipping path holding something.
    std::optional<juce::String> found = juce::String();
    const auto* clip = index.find(id,
                                  [&](const juce::XmlElement& element)
                                  {
                                      // Each element of the id that is looked at counts, once for each view box.
                                      if (!budget.take(budget.referenceLookUps, 1.0))
                                      {
                                          found.reset();
                                          return true;
                                      }

                                      if (!element.hasTagNameIgnoringNamespace("clipPath"))
                                          return false;

                                      found = define(element, state);
                                      return !found || found->isNotEmpty();
                                  });

    if (!found)
        return std::nullopt;

    clipsById[key] = found->isNotEmpty() ? clip : nullptr;
    return found;
}

std::optional<juce::String> ClipReader::define(const juce::XmlElement& clip, const DrawingState& state)
{
    const auto key = std::make_tuple(&clip, state.viewBoxW, state.viewBoxH);

    if (const auto known = clips.find(key); known != clips.end())
    {
        const auto& written = known->second;

        // A clipping path met again inside itself is a loop, which the parser would follow without end.
        if (written.reading || written.id.isEmpty())
            return juce::String();

        return written.id;
    }

    clips[key] = {};
    DrawnElement definition{DrawnKind::clipPath};
    readContent(clip, state, definition);

    if (budget.isOver)
        return std::nullopt;

    // A clip that holds nothing is looked at once for each search of its id in a view box, which that search's own
    // entry keeps; kept here as well, many elements of one id in many view boxes would fill memory with nothing.
    if (definition.children.empty())
    {
        clips.erase(key);
        return juce::String();
    }

    auto& written = clips[key];
    written.reading = false;

    written.id = "c" + juce::String(++numClips);
    definition.attributes.insert(definition.attributes.begin(), {"id", written.id});
    definitions.push_back(std::move(definition));
    return written.id;
}
} // namespace ostrel
