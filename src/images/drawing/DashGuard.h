#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ostrel
{
/** Keeps the framework's parser from dashing without bound.

    The parser dashes a stroke while it parses, one step per dash, and a fine pattern on a long line makes millions of
    them, or no progress at all once a dash is below a float's resolution at the distance reached. So a drawing with
    dashes is parsed twice. The first time, each pattern stands behind two dashes longer than any path, which the
    parser passes in one step, and the number of the element that states it; the strokes of that parse tell how long
    each dashed path is. Then each element gets its pattern back while the drawing's allowance of dashes lasts, and
    "none" beyond it, and the second parse dashes what the first one counted. Inside clipping paths, which the parse
    does not show, dashes are dropped. Any thread; one instance to a drawing.
*/
class DashGuard
{
public:
    /** Puts every pattern of the drawing behind the holding dashes. */
    explicit DashGuard(juce::XmlElement& drawing);

    /** True when the drawing has a dash pattern to count. */
    bool holdsDashes() const noexcept { return !held.empty(); }

    /** Gives the patterns back, those over the allowance as "none", counted in a parse of the drawing as it is now. */
    void release(const juce::Drawable& parsedWithHeldDashes);

private:
    struct Pattern
    {
        juce::XmlElement* element;
        juce::String original;
        double dashes = 0;
    };

    void holdBack(juce::XmlElement& element, bool insideClip);
    void count(const juce::Component& component);

    std::vector<Pattern> held;
};
} // namespace ostrel
