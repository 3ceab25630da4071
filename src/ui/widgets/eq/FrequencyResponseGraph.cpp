/*
 * Maps frequencies and levels to pixels and paints a curve over an optional grid. Changes only set
 * a flag and ask for a repaint; `paint` then has the subclass refill the points if the flag is
 * set, and draws background, grid and curve in that order. The grid takes its axes from `style`
 * and the curve from its own copy, made in the constructor.
 */
#include "ui/widgets/eq/FrequencyResponseGraph.h"

namespace ostrel
{

float FrequencyResponseGraph::Axes::getX(double log10Frequency, juce::Rectangle<float> area) const noexcept
{
    return static_cast<float>(
        juce::jmap<double>(log10Frequency, log10MinFrequency, log10MaxFrequency, area.getX(), area.getRight()));
}

// The target range runs from bottom to top because y grows downwards: in an area 200 high from y =
// 0, +10 dB lies at 50. Nothing is clamped, so a level beyond the axes lands outside the area.
float FrequencyResponseGraph::Axes::getY(double decibels, juce::Rectangle<float> area) const noexcept
{
    return static_cast<float>(juce::jmap<double>(decibels, minDb, maxDb, area.getBottom(), area.getY()));
}

// The inverse of `getX`, returning Hz rather than a logarithm: with the default axes the middle
// gives about 632 Hz. The area must have a width, as the mapping divides by it.
double FrequencyResponseGraph::Axes::getFrequency(float x, juce::Rectangle<float> area) const noexcept
{
    return std::pow(10.0, juce::jmap<double>(x, area.getX(), area.getRight(), log10MinFrequency, log10MaxFrequency));
}

double FrequencyResponseGraph::Axes::getLevel(float y, juce::Rectangle<float> area) const noexcept
{
    return juce::jmap<double>(y, area.getBottom(), area.getY(), minDb, maxDb);
}

void FrequencyResponseGraph::Curve::draw(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour line,
                                         juce::Colour fill) const
{
    if (points.empty())
        return;

    juce::Path path;
    // Starting and ending at mid-height lets the fill close along that line, which is 0 dB when
    // the axes are symmetric.
    path.startNewSubPath(area.getX(), area.getCentreY());
    for (const auto& [log10Frequency, level] : points)
        if (std::isfinite(log10Frequency) && std::isfinite(level))
            path.lineTo(axes.getX(log10Frequency, area), axes.getY(level, area));
    path.lineTo(area.getRight(), area.getCentreY());

    if (!fill.isTransparent())
    {
        g.setColour(fill);
        g.fillPath(path);
    }

    g.setColour(line);
    g.strokePath(path, juce::PathStrokeType(lineThickness));
}

FrequencyResponseGraph::FrequencyResponseGraph(const Style& graphStyle)
    : style(graphStyle), curve{.axes = style.axes, .lineThickness = style.lineThickness}
{
    // An opaque component must cover all its pixels, which only the background fill does.
    setOpaque(style.fillBackground);
}

void FrequencyResponseGraph::setColours(const Colours& newColours)
{
    colours = newColours;
    repaint();
}

void FrequencyResponseGraph::markForRecomputation()
{
    needsRecomputation = true;
    repaint();
}

void FrequencyResponseGraph::paint(juce::Graphics& g)
{
    // However many changes came since the last paint, they cost one computation.
    if (std::exchange(needsRecomputation, false))
        computeCurve(curve.points);

    if (style.fillBackground)
        g.fillAll(colours.background);

    if (style.drawGrid)
        drawGrid(g);

    curve.draw(g, getLocalBounds().toFloat(), colours.line, colours.fill);
}

void FrequencyResponseGraph::drawGrid(juce::Graphics& g) const
{
    const auto area = getLocalBounds().toFloat();
    const auto drawAtFrequency = [&](int hertz)
    { g.fillRect(static_cast<int>(style.axes.getX(std::log10(hertz), area)), 0, 1, getHeight()); };
    const auto drawAtLevel = [&](int decibels)
    { g.fillRect(0, static_cast<int>(style.axes.getY(decibels, area)), getWidth(), 1); };

    // Minor lines go first, so that major ones cover them where they cross, and the border comes
    // last.
    g.setColour(colours.minorGrid);
    for (const auto decade : {10, 100, 1000})
        for (int multiple = 2; multiple <= 9; ++multiple)
            drawAtFrequency(multiple * decade);
    drawAtLevel(10);
    drawAtLevel(-10);

    g.setColour(colours.majorGrid);
    for (const auto hertz : {100, 1000, 10000})
        drawAtFrequency(hertz);
    drawAtLevel(0);

    g.setColour(colours.border);
    g.drawRect(getLocalBounds());
}

} // namespace ostrel
