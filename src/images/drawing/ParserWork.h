#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>

namespace ostrel
{
/** What the framework's parser will build of a drawing that our code wrote, counted on that text as the parser walks
    it: every element at each time that it is parsed, a clipping path's once for each element that it clips; the
    points of path data and the lines of stroked outlines at each parse; the stops that each paint copies out of its
    gradient; the letters inside clipping paths, whose outlines are made at each paint; and the elements that the
    parser walks past while it looks an id up, which it does from the top of the document each time. Any thread. */
class ParserWork
{
public:
    /** Counts the work of parsing `written`, the root that `writeDrawing` gave. */
    explicit ParserWork(const juce::XmlElement& written);

    /** Whether the work stays within every bound of `DrawingLimits` on what the parser builds. */
    bool isWithinBounds() const;

    double elements = 0, pathPoints = 0, strokedLines = 0, stops = 0, lettersInClips = 0, lookUpSteps = 0;

private:
    struct Target
    {
        const juce::XmlElement* element;
        double position;
    };

    void indexIds(const juce::XmlElement& element);
    const juce::XmlElement* lookUp(const juce::String& reference);
    void parseChildren(const juce::XmlElement& parent, bool insideClip, bool parsesClips);
    void parseElement(const juce::XmlElement& element, bool insideClip, bool parsesClips);
    void countPath(const juce::XmlElement& path);
    void countPaint(const juce::String& paint);
    bool isOver() const;

    std::map<juce::String, Target> ids;
    std::map<const juce::XmlElement*, std::pair<double, double>> paths;
    std::set<const juce::XmlElement*> clipsAtWork;
    double elementsSeen = 0;
};
} // namespace ostrel
