#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <utility>
#include <vector>

namespace ostrel
{

/** A level over logarithmic frequency, on a grid. The curve is computed when it is next painted. Message thread. */
class FrequencyResponseGraph : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** The ranges of a graph, and where a value lies in an area that shows them. */
    struct Axes
    {
        double log10MinFrequency = std::log10(20.0);
        double log10MaxFrequency = std::log10(20000.0);
        double minDb = -20.0;
        double maxDb = 20.0;

        float getX(double log10Frequency, juce::Rectangle<float> area) const noexcept;
        float getY(double decibels, juce::Rectangle<float> area) const noexcept;

        /** In Hz. */
        double getFrequency(float x, juce::Rectangle<float> area) const noexcept;
        double getLevel(float y, juce::Rectangle<float> area) const noexcept;
    };

    struct Curve
    {
        /** log10 of the frequency in Hz, and the level in dB. */
        using Points = std::vector<std::pair<double, double>>;

        Points points = {};
        Axes axes = {};
        float lineThickness = 1.0f;

        /** Strokes the line, and fills between it and mid-height. Leaves out points that are not finite. */
        void draw(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour line, juce::Colour fill = {}) const;
    };

    struct Colours
    {
        juce::Colour background, border, line, fill, majorGrid, minorGrid;
    };

    struct Style
    {
        Axes axes = {};
        float lineThickness = 1.5f;
        bool fillBackground = false;
        bool drawGrid = true;
    };

    void setColours(const Colours& newColours);

    /** The curve as it was last painted. */
    const Curve& getCurve() const noexcept { return curve; }

    void paint(juce::Graphics& g) override;

protected:
    explicit FrequencyResponseGraph(const Style& graphStyle);

    /** Has the next paint compute the curve anew, and asks for that paint. */
    void markForRecomputation();
    virtual void computeCurve(Curve::Points& points) const = 0;

private:
    void drawGrid(juce::Graphics& g) const;

    Style style;
    Curve curve;
    Colours colours;
    bool needsRecomputation = true;
};

} // namespace ostrel
