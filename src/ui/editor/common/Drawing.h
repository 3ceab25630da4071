#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the views draw alike. Message thread.
namespace ostrel
{

class OXImage;
class PictureRequests;

/** Dims the editor behind a dialog. */
inline const juce::Colour dialogVeil{0xb8000000};

/** Fills `area` of the view that makes `requests` with the middle of a content picture of any shape. A missing or
    damaged one gives a plain motif, and so does one that is still being decoded elsewhere, until it is ready: then the
    view is repainted. */
void drawContentPicture(juce::Graphics& g, const OXImage* picture, juce::Rectangle<int> area, float cornerSize,
                        PictureRequests& requests);

/** The caption above a control; it is greyed with the control. */
void drawCaption(juce::Graphics& g, const juce::String& text, const juce::Component& control);

/** Says in the middle of `area` why there is nothing to see, and what to do about it. */
void drawEmptyNote(juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& advice);

/** A thin bar, filled from the left to `fraction`. */
void drawProgressBar(juce::Graphics& g, juce::Rectangle<int> area, float fraction);

/** The dot that marks something new. */
void drawNewMark(juce::Graphics& g, juce::Point<int> centre);

/** Makes `paragraph` read-only body text that wraps, and scrolls when it is too long. */
void styleParagraph(juce::TextEditor& paragraph);

} // namespace ostrel
