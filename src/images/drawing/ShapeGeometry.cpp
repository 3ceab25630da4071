/*
 * Turns one shape element into a path, choosing by its tag name and reading lengths through the
 * svg helpers against the view box. ShapeReader passes in its character allowance and compares the
 * count that comes back with it. Source text over the allowance therefore gives an empty path and
 * still true, while false means that a length was out of range.
 */
#include "images/drawing/ShapeGeometry.h"

#include "images/drawing/SvgSyntax.h"
#include "images/drawing/SvgValues.h"

namespace ostrel
{
// `sourceCharacters` is written only for paths and point lists, and most shapes are appended to
// `path`, so the caller passes in zero and an empty path.
bool buildShapePath(const juce::XmlElement& geometry, const DrawingIndex& index, float viewBoxW, float viewBoxH,
                    double charactersAllowed, double& sourceCharacters, juce::Path& path)
{
    const auto name = getKindName(geometry);
    bool inRange = true;
    // One length out of range makes the result false for good, though the outline is still built.
    // Path data and points do not pass through here.
    const auto length = [&](const char* attribute, float hundredPercent)
    {
        const auto value = svg::readLength(geometry.getStringAttribute(attribute), hundredPercent);
        inRange = inRange && svg::isInRange(value);
        return value;
    };
    const auto w = viewBoxW, h = viewBoxH;

    if (name == "path")
    {
        const auto& data = geometry.getStringAttribute("d");

        // Counted only as far as the allowance, and parsed only within it.
        sourceCharacters = double(data.getCharPointer().lengthUpTo(static_cast<size_t>(charactersAllowed) + 1));

        // With 100 allowed, longer data count as 101, which is enough for the caller to mark its
        // budget as over.
        if (sourceCharacters > charactersAllowed)
            return true;

        path = juce::Drawable::parseSVGPath(svg::trimPathData(data));

        // Set after the parse, because the assignment above replaces the whole path, its winding
        // rule included.
        if (index.getStyle(geometry, "fill-rule").value_or("").trim().equalsIgnoreCase("evenodd"))
            path.setUsingNonZeroWinding(false);
    }
    else if (name == "rect")
    {
        const auto hasX = geometry.hasAttribute("rx"), hasY = geometry.hasAttribute("ry");
        auto rx = length("rx", w), ry = length("ry", h);
        // A radius that is not given takes the other's value: with only ry="4", rx becomes 4 first
        // and ry then stays 4.
        rx = hasX ? rx : ry;
        ry = hasY ? ry : rx;
        const auto x = length("x", w), y = length("y", h), width = length("width", w), height = length("height", h);

        if (hasX || hasY)
            path.addRoundedRectangle(x, y, width, height, rx, ry);
        else
            path.addRectangle(x, y, width, height);
    }
    else if (name == "circle")
    {
        const auto cx = length("cx", w), cy = length("cy", h), r = length("r", w);
        path.addEllipse(cx - r, cy - r, r * 2.0f, r * 2.0f);
    }
    else if (name == "ellipse")
    {
        const auto cx = length("cx", w), cy = length("cy", h), rx = length("rx", w), ry = length("ry", h);
        path.addEllipse(cx - rx, cy - ry, rx * 2.0f, ry * 2.0f);
    }
    else if (name == "line")
    {
        path.startNewSubPath(length("x1", w), length("y1", h));
        path.lineTo(length("x2", w), length("y2", h));
    }
    else
    {
        // At four characters to a point, 10 allowed gives a limit of 2. The reader stops after a
        // third point, which counts as 12 and so exceeds the allowance.
        const auto limit = static_cast<int>(charactersAllowed / 4);
        const auto points = svg::readPoints(geometry.getStringAttribute("points"), w, h, limit);

        sourceCharacters = 4.0 * double(points.size());

        if (static_cast<int>(points.size()) > limit)
            return true;

        if (!points.empty())
        {
            path.startNewSubPath(points.front());

            for (size_t i = 1; i < points.size(); ++i)
                path.lineTo(points[i]);

            // A lone point is compared with the origin, so a polyline of one point closes only at
            // 0,0.
            const auto last = points.size() > 1 ? points.back() : juce::Point<float>();

            if (name == "polygon" || points.front() == last)
                path.closeSubPath();
        }
    }

    return inRange;
}
} // namespace ostrel
