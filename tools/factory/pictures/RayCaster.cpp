/*
 * Turns a scene into rows of linear colours by casting rays from its camera. The constructor first
 * lists, for each tile, the solids that may show there, then casts the coarse probes through those
 * lists, so the tiles must be complete before the first probe. render() shades the pixel centres
 * with surroundings blended from nearby probes, and goes back over the edges afterwards. The scene
 * is held by reference and the tiles point at its solids, so it has to outlive the caster with its
 * list of solids unchanged.
 */
#include "tools/factory/pictures/RayCaster.h"

namespace ostrel::tools
{
namespace
{

constexpr int tileSize = 16, probeSpacing = 4;

/** A grid that is turned, so that nearly level and nearly upright edges get four shades each. */
constexpr std::array<std::array<double, 2>, 4> edgeSamples{
    {{0.125, 0.625}, {0.375, 0.125}, {0.625, 0.875}, {0.875, 0.375}}};

// Two misses count as the same surface. On one solid the normals may differ by about 26 degrees,
// as the cosine of that is 0.9, so gentle curves hold together while the faces of a box part.
bool isSameSurface(const Hit& a, const Hit& b)
{
    return a.solid == b.solid && (a.solid == nullptr || dot(a.normal, b.normal) > 0.9);
}

} // namespace

// The grids reach past the picture because blending needs a probe to the right of and below each
// pixel. At a width of 640 the probes run from 0 to 644, which makes 162 columns, and the last
// falls into tile column 40 of 0 to 40.
RayCaster::RayCaster(const Scene& sceneToSee, int w, int h)
    : scene(sceneToSee), lighting(scene), width(w), height(h), tileColumns((w + probeSpacing) / tileSize + 1),
      probeColumns(w / probeSpacing + 2), pixelAngle(2.0 * std::max(scene.halfWidth / w, scene.halfHeight / h)),
      tiles(tileColumns * ((h + probeSpacing) / tileSize + 1))
{
    for (const auto& solid : scene.solids)
        sortIntoTiles(solid);

    for (int y = 0; y <= height + probeSpacing; y += probeSpacing)
        for (int x = 0; x <= width + probeSpacing; x += probeSpacing)
        {
            const auto hit = cast(x, y);
            probes.push_back({hit, lighting.survey(getRay(x, y), hit)});
        }
}

// Projects the corners of the solid's bounds onto the picture and enters the solid in the tiles
// that their rectangle touches. This is getRay() backwards, so a change to one must be matched in
// the other.
void RayCaster::sortIntoTiles(const Solid& solid)
{
    auto left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
    auto reachesBehind = false;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 signs{corner & 1 ? 1.0 : -1.0, corner & 2 ? 1.0 : -1.0, corner & 4 ? 1.0 : -1.0};
        const auto seen = scene.camera.toLocal(solid.frame.origin + solid.frame.toWorld(solid.halfBounds * signs)
                                               - scene.camera.origin);
        const auto x = 0.5 * width - seen.y / seen.x / pixelAngle,
                   y = 0.5 * height - (seen.z / seen.x - scene.rise) / pixelAngle;
        // Dividing by the depth gives no usable position for a corner level with or behind the
        // camera, so such a solid goes into all tiles.
        reachesBehind |= seen.x <= 0.0;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }

    for (int tile = 0; tile < std::ssize(tiles); ++tile)
    {
        const auto x = tile % tileColumns * tileSize, y = tile / tileColumns * tileSize;
        if (reachesBehind || (right >= x && left <= x + tileSize && bottom >= y && top <= y + tileSize))
            tiles[tile].push_back(&solid);
    }
}

Ray RayCaster::getRay(double x, double y) const
{
    return {scene.camera.origin, scene.camera.toWorld(normalise({1.0, (0.5 * width - x) * pixelAngle,
                                                                 scene.rise + (0.5 * height - y) * pixelAngle}))};
}

Hit RayCaster::cast(double x, double y) const
{
    return Hit::find(getRay(x, y),
                     tiles[static_cast<int>(y) / tileSize * tileColumns + static_cast<int>(x) / tileSize]);
}

// Blends the four probes around the point by nearness, leaving out those on another surface so
// that shadows don't leak across edges. At x = 5 the columns at 4 and 8 weigh 0.75 and 0.25.
Surroundings RayCaster::getSurroundings(double x, double y, const Hit& hit) const
{
    const auto column = static_cast<int>(x) / probeSpacing, row = static_cast<int>(y) / probeSpacing;
    Surroundings sum;
    auto weights = 0.0;
    for (const auto probeRow : {row, row + 1})
        for (const auto probeColumn : {column, column + 1})
            if (const auto& probe = probes[probeRow * probeColumns + probeColumn]; isSameSurface(probe.hit, hit))
            {
                const auto weight =
                    (1.0 - std::abs(x / probeSpacing - probeColumn)) * (1.0 - std::abs(y / probeSpacing - probeRow));
                sum.add(probe.surroundings, weight);
                weights += weight;
            }

    // No probe fits, as on a solid narrower than the grid, so the point gets a survey of its own.
    if (weights == 0.0)
        return lighting.survey(getRay(x, y), hit);

    // The weights of the accepted probes may add up to less than 1.
    Surroundings mean;
    mean.add(sum, 1.0 / weights);
    return mean;
}

RayCaster::Sample RayCaster::sample(double x, double y) const
{
    const auto hit = cast(x, y);
    return {hit, lighting.shade(getRay(x, y), hit, getSurroundings(x, y, hit), pixelAngle)};
}

std::vector<Vector3> RayCaster::render() const
{
    std::vector<Vector3> pixels(width * height);
    std::vector<bool> isOnEdge(pixels.size());
    std::vector<Hit> lastRow(width);

    for (int y = 0, i = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i)
        {
            const auto [hit, colour] = sample(x + 0.5, y + 0.5);
            pixels[i] = colour;
            // lastRow already holds this row up to x - 1 and still the row above from x on, so one
            // row serves both comparisons. The hit may be stored only after them.
            if (x > 0 && !isSameSurface(hit, lastRow[x - 1]))
                isOnEdge[i] = isOnEdge[i - 1] = true;
            if (y > 0 && !isSameSurface(hit, lastRow[x]))
                isOnEdge[i] = isOnEdge[i - width] = true;
            lastRow[x] = hit;
        }

    // A second pass, since a pixel can still be marked by its right or lower neighbour. The centre
    // and the four extra samples count equally.
    for (int y = 0, i = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++i)
            if (isOnEdge[i])
            {
                for (const auto& [right, down] : edgeSamples)
                    pixels[i] += sample(x + right, y + down).colour;
                pixels[i] = pixels[i] * (1.0 / (edgeSamples.size() + 1));
            }
    return pixels;
}

} // namespace ostrel::tools
