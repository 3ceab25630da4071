#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>
#include <vector>

namespace ostrel
{
/** The kinds of element that a drawing from outside may hold once read: all that the product draws. */
enum class DrawnKind
{
    drawing,
    group,
    path,
    text,
    run,
    characters,
    picture,
    linearGradient,
    radialGradient,
    stop,
    clipPath,
};

/** One element of a drawing as our code has read it: its kind, its attributes in the one form that our code writes,
    and what it holds. */
struct DrawnElement
{
    DrawnKind kind = DrawnKind::group;
    std::vector<std::pair<const char*, juce::String>> attributes;
    std::vector<DrawnElement> children;

    /** The text of a run of characters. */
    juce::String characters;

    void set(const char* name, const juce::String& value) { attributes.emplace_back(name, value); }
};

/** A picture inside a drawing where it is drawn: which decoded picture, the size in pixels at which the framework's
    parser would have scaled it, and the transform from that size to the drawing's units. */
struct PicturePlace
{
    int picture = 0;
    int width = 0, height = 0;
    juce::AffineTransform transform;
};

/** A whole drawing as read: the definitions that its paints and clipping paths refer to, what it draws, and its
    pictures, decoded. */
struct DrawingModel
{
    DrawnElement root;
    std::vector<DrawnElement> definitions;
    std::vector<juce::Image> pictures;
    std::vector<PicturePlace> places;
};
} // namespace ostrel
