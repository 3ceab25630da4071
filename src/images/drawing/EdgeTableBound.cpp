#include "images/drawing/EdgeTableBound.h"

#include "images/drawing/DrawingLimits.h"
#include "images/drawing/PictureDrawable.h"

#include <cmath>
#include <vector>

namespace ostrel
{
namespace
{
/** A view where the product draws a content's picture, in pixels, and how the drawing is placed in it. */
struct EdgeTableView
{
    int width, height, placement;
};

constexpr int fittedInView = juce::RectanglePlacement::centred;
constexpr int fillingView = juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination;

/** The library's tile, the editor's tile and the space's own view, each at one and at twice the density. */
constexpr EdgeTableView edgeTableViews[]{
    {320, 180, fittedInView},
    {2 * 320, 2 * 180, fittedInView},
    {296, 166, fillingView},
    {2 * 296, 2 * 166, fillingView},
    {DrawingLimits::largestViewWidth / 2, DrawingLimits::largestViewHeight / 2, fillingView},
    {DrawingLimits::largestViewWidth, DrawingLimits::largestViewHeight, fillingView},
};

/** The framework keeps a drawable's clipping path to itself; a pointer to the member reaches it. */
struct ClipPathReach : juce::Drawable
{
    static const juce::Drawable* get(const juce::Drawable& drawable)
    {
        return (drawable.*(&ClipPathReach::drawableClipPath)).get();
    }
};

/** What is left of a view's allowances while its drawables are counted. */
struct EdgeTableAllowance
{
    int pointsInARow;
    double pixels;
    double lines;
};

/** Whether some row of the edge table of `path`, drawn through `transform` into a view `rows` high, would hold more
    than the allowance of points, or the lines flattened in the view would pass theirs. Counts the points as the edge
    table's constructor adds them: each line that is not flat is walked down the rows in steps of at most a row, in
    256ths of a pixel, shorter the flatter it runs. Stops as soon as an allowance is passed, so that counting costs
    no more than the allowance. */
bool isCrowded(const juce::Path& path, const juce::AffineTransform& transform, int rows, EdgeTableAllowance& left)
{
    if (path.isEmpty())
        return false;

    std::vector<int> points(static_cast<size_t>(rows));
    const auto bottom = 256 * rows;

    for (juce::PathFlatteningIterator line(path, transform); line.next();)
    {
        if (--left.lines < 0)
            return true;

        auto y1 = juce::roundToInt(line.y1 * 256.0f), y2 = juce::roundToInt(line.y2 * 256.0f);

        if (y1 == y2)
            continue;

        if (y1 > y2)
            std::swap(y1, y2);

        y1 = std::max(y1, 0);
        y2 = std::min(y2, bottom);

        if (y1 >= y2)
            continue;

        const auto slope = (line.x2 - line.x1) / (line.y2 - line.y1);
        const auto stepSize = juce::jlimit(1, 256, 256 / (1 + static_cast<int>(std::abs(slope))));

        do
        {
            if (++points[static_cast<size_t>(y1 >> 8)] > left.pointsInARow)
                return true;

            y1 += std::min({stepSize, y2 - y1, 256 - (y1 & 255)});
        } while (y1 < y2);
    }

    return false;
}

/** Whether `drawable`, and all below it, stay within what is left of a view's allowances when `above` takes the
    drawable's parent into the view; counts what they take. */
bool fitsRows(const juce::Drawable& drawable, const juce::AffineTransform& above, const EdgeTableView& view,
              EdgeTableAllowance& left, bool isRoot = false)
{
    const auto transform = drawable.getTransform().followedBy(above);
    const juce::Rectangle<float> area(float(view.width), float(view.height));

    // The renderer fills every pixel that an outline covers, even in a transparent colour.
    const auto covers = [&](juce::Rectangle<float> bounds)
    {
        const auto covered = bounds.getIntersection(area);
        left.pixels -= double(covered.getWidth()) * double(covered.getHeight());
        return left.pixels >= 0;
    };
    const auto fits = [&](const juce::Path& path)
    { return covers(path.getBoundsTransformed(transform)) && !isCrowded(path, transform, view.height, left); };

    if (const auto* picture = dynamic_cast<const PictureDrawable*>(&drawable))
        return covers(picture->getDrawableBounds().transformedBy(transform));

    // The renderer clips to a clipping path at each paint of a shape, and of the drawing drawn as a whole, building an
    // edge table of its outline under that transform, cut to the view; what is then filled is counted as the shape.
    // It never applies the clip of a group inside the drawing, nor of a text or a picture.
    const auto appliesClip = isRoot || dynamic_cast<const juce::DrawableShape*>(&drawable) != nullptr;

    if (const auto* clip = appliesClip ? ClipPathReach::get(drawable) : nullptr;
        clip != nullptr && isCrowded(clip->getOutlineAsPath(), transform, view.height, left))
        return false;

    // Letters are filled as outlines over the box in which they are fitted.
    if (const auto* text = dynamic_cast<const juce::DrawableText*>(&drawable))
        return covers(text->getDrawableBounds().transformedBy(transform));

    if (const auto* shape = dynamic_cast<const juce::DrawablePath*>(&drawable))
    {
        // Filled even where the fill is "none", which the parser reads as a transparent colour.
        if (!fits(shape->getPath()))
            return false;

        const auto stroked =
            shape->getStrokeType().getStrokeThickness() > 0.0f && !shape->getStrokeFill().isInvisible();

        if (stroked && !fits(shape->getStrokePath()))
            return false;
    }

    for (const auto* child : drawable.getChildren())
        if (const auto* inner = dynamic_cast<const juce::Drawable*>(child); inner != nullptr && inner->isVisible())
            if (!fitsRows(*inner, transform, view, left))
                return false;

    return true;
}
} // namespace

bool fitsEdgeTables(const juce::Drawable& drawing)
{
    const auto bounds = drawing.getDrawableBounds();

    if (bounds.isEmpty())
        return true;

    for (const auto& view : edgeTableViews)
    {
        // Two ints for each point of a row, and the rows as tall as the view.
        EdgeTableAllowance left{static_cast<int>(DrawingLimits::edgeTableBytes / (std::int64_t{8} * view.height)),
                                DrawingLimits::paintedViews * view.width * view.height, DrawingLimits::flattenedLines};
        const auto toView =
            juce::RectanglePlacement(view.placement)
                .getTransformToFit(bounds, juce::Rectangle<float>(float(view.width), float(view.height)));

        if (!fitsRows(drawing, drawing.getTransform().inverted().followedBy(toView), view, left, true))
            return false;
    }

    return true;
}
} // namespace ostrel
