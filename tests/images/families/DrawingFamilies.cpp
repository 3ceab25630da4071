/*
 * Builds the text of large SVG drawings, with one maker for each family, and lists the makers by
 * name in a table. A maker turns its share into a number of shapes or points, then joins a piece
 * of markup for each index with `repeatText` inside the frame that `svg` adds. Places come from
 * the index by division and remainder or from `noise`, which hashes the index, so the same share
 * gives the same text again. The makers share no state that changes. A caller takes the table from
 * `getDrawingFamilies` and calls `make`, and only then is a drawing's text built.
 */
#include "tests/images/families/DrawingFamilies.h"

#include "tests/content/items/TinyItems.h"
#include "tests/support/RepeatedText.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdio>

namespace ostrel::test
{
namespace
{
/** A number as tools write them, with at most two decimals. */
std::string num(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    std::string written(text);

    // "%.2f" writes a point and two digits, so the loop stops at the point at the latest and zeros
    // before it stay: 100 goes from "100.00" to "100." and then, below, to "100".
    while (written.back() == '0')
        written.pop_back();

    if (written.back() == '.')
        written.pop_back();

    return written;
}

/** The same noise for the same index: a value in [0, 1). */
double noise(int index, int salt = 0)
{
    // Unsigned arithmetic wraps by definition, which this mixing relies on. The salt gives further
    // values for the same index, such as a y beside an x.
    auto x = static_cast<std::uint32_t>(index) * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u + 12345u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    // The remainder is at most 99,999, so the result ends at 0.99999 and never reaches 1.
    return double(x % 100'000u) / 100'000.0;
}

// Cuts off the fraction but gives at least one, so a drawing is never empty and the count can be a
// divisor: 30 at 0.25 gives 7, and 30 at 0.01 gives 1.
int countOf(int whole, double share)
{
    return std::max(1, static_cast<int>(whole * share));
}

// `size` goes into the opening tag as it stands, so it can carry other attributes too, such as the
// map's view box or the labels' font. Both parts must already be valid markup.
std::string svg(const std::string& size, const std::string& body)
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~" + size + ">"
           + body + "</svg>";
}

// The 8 written out in `colour` and `makeUnitsOfOne` is the length of this array and must change
// with it.
const char* const palette[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f"};

// Goes round the palette, so 9 gives the same colour as 1. The index must not be negative, since
// its remainder could then point before the array.
std::string colour(int i)
{
    return palette[i % 8];
}

/** A chart's grid of dashed lines, every few pixels across and down: about 33 kB. */
std::string makeDashedGrid(double share)
{
    const auto lines = countOf(200, share);
    // The group's opening tag is inserted in front of the first run of lines, so both runs inherit
    // its dashes. The group closes before the last path, which is therefore solid.
    return svg(R"~(width="1200" height="800")~",
               repeatText(
                   lines,
                   [](int i)
                   {
                       return R"~(<line x1=")~" + std::to_string(i * 6) + R"~(" y1="0" x2=")~" + std::to_string(i * 6)
                              + R"~(" y2="800"/>)~";
                   }).insert(0, R"~(<g stroke="#bbb" stroke-width="0.5" stroke-dasharray="2 2">)~")
                   + repeatText(lines,
                                [](int i)
                                {
                                    return R"~(<line x1="0" y1=")~" + std::to_string(i * 4) + R"~(" x2="1200" y2=")~"
                                           + std::to_string(i * 4) + R"~("/>)~";
                                })
                   + R"~(</g><path d="M0 700 L300 420 L600 500 L900 180 L1200 260" fill="none" stroke="#d62728")~"
                     R"~( stroke-width="3"/>)~");
}

/** Coastlines and borders of a map in metres, its view box half a million across: about 110 kB. */
std::string makeMapInMetres(double share)
{
    // The view box puts 500 units on a pixel, so the stroke of 400 is 0.8 pixels wide.
    return svg(R"~(width="1000" height="600" viewBox="0 0 500000 300000")~",
               repeatText(countOf(120, share),
                          [](int i)
                          {
                              // Starts keep at least 20,000 units from the edges. The curves after
                              // them are relative and add up, so a path can wander further out.
                              auto x = 20'000 + noise(i) * 440'000, y = 20'000 + noise(i, 1) * 260'000;
                              return R"~(<path fill="none" stroke=")~" + colour(i) + R"~(" stroke-width="400" d="M)~"
                                     + num(x) + " " + num(y)
                                     + repeatText(24,
                                                  [i](int j)
                                                  {
                                                      // The factor 31 is above the 24 curves of a path, so
                                                      // paths don't share noise: path 0 uses 0 to 23 and
                                                      // path 1 starts at 31. An offset is at most 4,000
                                                      // units, or 8 pixels.
                                                      const auto dx = (noise(i * 31 + j, 2) - 0.5) * 8'000;
                                                      const auto dy = (noise(i * 31 + j, 3) - 0.5) * 8'000;
                                                      return " c" + num(dx * 0.3) + " " + num(dy * 0.6) + " "
                                                             + num(dx * 0.7) + " " + num(dy) + " " + num(dx) + " "
                                                             + num(dy * 0.8);
                                                  })
                                     + R"~("/>)~";
                          }));
}

/** 40 paths of 30 small arcs each, as a tool writes rounded corners and scallops: about 22 kB. */
std::string makeSmallArcs(double share)
{
    return svg(R"~(width="400" height="300")~",
               repeatText(countOf(40, share),
                          [](int i)
                          {
                              // An arc of radius 1 that ends 2 further on is exactly a half
                              // circle. The sweep flag alternates, so the halves lie on opposite
                              // sides and the path runs as a wave from x 10 to 70.
                              return R"~(<path fill="none" stroke=")~" + colour(i) + R"~(" d="M10 )~"
                                     + std::to_string(10 + i * 7)
                                     + repeatText(30,
                                                  [](int j) { return j % 2 ? " a1 1 0 0 1 2 0" : " a1 1 0 0 0 2 0"; })
                                     + R"~("/>)~";
                          }));
}

/** Diagonal hatching inside a clipped group: about 130 kB. */
std::string makeClippedHatching(double share)
{
    return svg(R"~(width="800" height="600")~",
               R"~(<clipPath id="area"><path d="M50 50 L750 80 L700 550 L100 520 Z"/></clipPath>)~"
               R"~(<g clip-path="url(#area)" stroke="#345" stroke-width="0.6">)~"
                   + repeatText(countOf(1'700, share),
                                [](int i)
                                {
                                    const auto at = i * 0.85 - 600;
                                    return R"~(<line x1=")~" + num(at) + R"~(" y1="0" x2=")~" + num(at + 600)
                                           + R"~(" y2="600"/>)~";
                                })
                   + "</g>");
}

/** Labels of a chart or a map, 2,300 of them: about 92 kB. */
std::string makeTextLabels(double share)
{
    return svg(R"~(width="1000" height="700" font-family="sans-serif")~",
               repeatText(countOf(2'300, share),
                          [](int i)
                          {
                              // 46 labels to a row: label 47 is in column 1 of row 1, at 23, 26.
                              // The full 2,300 make 50 rows, the last at 698 of 700.
                              return R"~(<text x=")~" + std::to_string(i % 46 * 21 + 2) + R"~(" y=")~"
                                     + std::to_string(i / 46 * 14 + 12) + R"~(" font-size="6">Pt )~" + std::to_string(i)
                                     + "</text>";
                          }));
}

/** A grid of 4,000 circles, ellipses and rounded squares, filled and stroked: about 245 kB. */
std::string makeShapeGrid(double share)
{
    return svg(R"~(width="800" height="500")~",
               repeatText(countOf(4'000, share),
                          [](int i)
                          {
                              // The centre of a cell of 10 by 10, 80 to a row: shape 81 is at 15,
                              // 15.
                              const auto x = i % 80 * 10 + 5, y = i / 80 * 10 + 5;
                              // Starts with the quote that closes the shape's last attribute, so
                              // each branch below must leave that value open.
                              const auto paint =
                                  R"~(" fill=")~" + colour(i) + R"~(" stroke="#222" stroke-width="0.5"/>)~";

                              // 80 is not a multiple of 3, so a row starts with another kind than
                              // the row above: shape 0 is a circle, shape 80 a rectangle.
                              if (i % 3 == 0)
                                  return R"~(<circle cx=")~" + std::to_string(x) + R"~(" cy=")~" + std::to_string(y)
                                         + R"~(" r="4)~" + paint;

                              if (i % 3 == 1)
                                  return R"~(<ellipse cx=")~" + std::to_string(x) + R"~(" cy=")~" + std::to_string(y)
                                         + R"~(" rx="4.5" ry="2.5)~" + paint;

                              // A rectangle is placed by its corner, so half of its side of 8 is
                              // taken off the centre.
                              return R"~(<rect x=")~" + std::to_string(x - 4) + R"~(" y=")~" + std::to_string(y - 4)
                                     + R"~(" width="8" height="8" rx="2)~" + paint;
                          }));
}

/** A scatter plot of 12,000 points, each a small circle: about 0.6 MB. */
std::string makeScatterPlot(double share)
{
    return svg(R"~(width="1000" height="600")~",
               R"~(<rect width="1000" height="600" fill="#fff"/>)~"
                   + repeatText(countOf(12'000, share),
                                [](int i)
                                {
                                    // The product of two noise values is small more often than
                                    // large, so the points crowd near the bottom at 580 and thin
                                    // out towards 20.
                                    const auto x = 20 + noise(i) * 960, y = 580 - noise(i, 1) * 560 * noise(i, 2);
                                    return R"~(<circle cx=")~" + num(x) + R"~(" cy=")~" + num(y)
                                           + R"~(" r="2.5" fill=")~" + colour(i) + R"~(" fill-opacity="0.6")~"
                                           + R"~( stroke="#000" stroke-width="0.3"/>)~";
                                }));
}

/** A scatter plot whose markers are uses of one path: about 1.4 MB. */
std::string makeMarkersByUse(double share)
{
    // The path sets a stroke but no fill, so it inherits the fill of each use. Its corners lie
    // around 0, 0, so a use's translation is the middle of its marker.
    return svg(R"~(width="1000" height="600")~",
               R"~(<defs><path id="m" d="M0 -3 L2.6 1.5 L-2.6 1.5 Z" stroke="#000" stroke-width="0.3"/></defs>)~"
                   + repeatText(countOf(20'000, share),
                                [](int i)
                                {
                                    return R"~(<use xlink:href="#m" fill=")~" + colour(i)
                                           + R"~(" transform="translate()~" + num(20 + noise(i) * 960) + " "
                                           + num(20 + noise(i, 1) * 560) + R"~()"/>)~";
                                }));
}

/** A sheet of 800 pie charts of eight slices, each slice an arc: about 0.65 MB. */
std::string makePies(double share)
{
    return svg(R"~(width="1000" height="800")~",
               repeatText(countOf(800, share),
                          [](int pie)
                          {
                              // The integer division comes first and gives the row, so the product
                              // isn't the pie's number again: pie 26 is in row 1, with `cy` at
                              // 37.5.
                              const auto cx = pie % 25 * 40 + 20.0, cy = pie / 25 * 25 + 12.5, r = 17.0;
                              // Carried from slice to slice by reference, so the slices must be
                              // made in order.
                              double angle = 0;
                              return repeatText(8,
                                                [&](int slice)
                                                {
                                                    // A step is from 0.25 to below 1.25 radians. Seven
                                                    // of them can pass the full circle, so the angle is
                                                    // held there and further slices have no width.
                                                    const auto step = 0.25 + noise(pie * 8 + slice) * 1.0;
                                                    const auto from = angle;
                                                    angle = std::min(2 * 3.14159265, angle + step);
                                                    // The last slice takes what is left, so the pie
                                                    // closes whatever the seven before it add up to.
                                                    const auto to = slice == 7 ? 2 * 3.14159265 : angle;
                                                    // Only the last slice can be wider than half a
                                                    // circle and need the large-arc flag: if the others
                                                    // reach 2.0, it spans about 4.28 and the flag is 1.
                                                    return R"~(<path fill=")~" + colour(slice)
                                                           + R"~(" stroke="#fff" stroke-width="0.5" d="M)~" + num(cx)
                                                           + " " + num(cy) + " L" + num(cx + r * std::cos(from)) + " "
                                                           + num(cy + r * std::sin(from)) + " A17 17 0 "
                                                           + (to - from > 3.14159265 ? "1" : "0") + " 1 "
                                                           + num(cx + r * std::cos(to)) + " "
                                                           + num(cy + r * std::sin(to)) + R"~( Z"/>)~";
                                                });
                          }));
}

/** A line chart of 20 series of 6,000 points each: about 1.4 MB. */
std::string makeLineChart(double share)
{
    // The share thins the points of each series, while the number of series stays at 20.
    const auto points = countOf(6'000, share);
    return svg(R"~(width="1200" height="600")~",
               repeatText(20,
                          [points](int series)
                          {
                              // Each series is a random walk from the middle. `y` keeps the height
                              // of the point before, so the points must be made in order.
                              double y = 300;
                              return R"~(<polyline fill="none" stroke=")~" + colour(series)
                                     + R"~(" stroke-width="1" points=")~"
                                     + repeatText(points,
                                                  [&](int i)
                                                  {
                                                      // A step is at most 6 up or down. The factor 9973 is
                                                      // above the 6,000 points, so each series has noise
                                                      // of its own.
                                                      y = std::clamp(y + (noise(series * 9973 + i) - 0.5) * 12, 10.0,
                                                                     590.0);
                                                      // Dividing by the count spreads fewer points over
                                                      // the same width: 6,000 lie 0.2 apart, 600 lie 2
                                                      // apart.
                                                      return num(i * 1200.0 / points) + "," + num(y) + " ";
                                                  })
                                     + R"~("/>)~";
                          }));
}

/** A drawing in units of one, as some plotting tools write it: 12,000 small stroked circles in a group scaled from
   units of one, about 0.5 MB. */
std::string makeUnitsOfOne(double share)
{
    // The scale turns a radius of 0.004 into 3.2 pixels and a stroke of 0.0005 into 0.4.
    return svg(R"~(width="800" height="800")~",
               R"~(<g transform="scale(800)">)~"
                   + repeatText(countOf(12'000, share),
                                [](int i)
                                {
                                    // A circle takes about 100 characters. `snprintf` would cut
                                    // one that didn't fit in the middle of its tag.
                                    char text[200];
                                    const auto x = noise(i) * 0.96 + 0.02, y = noise(i, 1) * 0.96 + 0.02;
                                    // `num` won't do here: its two decimals would put the centres
                                    // on steps of 0.01, which are 8 pixels after the scaling.
                                    std::snprintf(text, sizeof(text),
                                                  R"~(<circle cx="%.5f" cy="%.5f" r="0.004" fill="%s" stroke="#000")~"
                                                  R"~( stroke-width="0.0005"/>)~",
                                                  x, y, palette[i % 8]);
                                    return std::string(text);
                                })
                   + "</g>");
}

/** A choropleth of 450 regions, each a polygon of 200 points: about 1 MB. */
std::string makeChoropleth(double share)
{
    return svg(R"~(width="1000" height="700")~",
               repeatText(countOf(450, share),
                          [](int region)
                          {
                              const auto cx = region % 30 * 33 + 16.0, cy = region / 30 * 45 + 22.0;
                              // SVG reads the pairs after the first one behind `M` as lines, so
                              // the points need no command letters between them.
                              return R"~(<path stroke="#fff" stroke-width="0.4" fill=")~" + colour(region)
                                     + R"~(" d="M)~"
                                     + repeatText(200,
                                                  [&](int i)
                                                  {
                                                      const auto angle = i * 2 * 3.14159265 / 200;
                                                      // The radius changes from point to point between 14
                                                      // and 18, which gives a ragged outline. The factor
                                                      // 211 is above the 200 points, so regions don't
                                                      // share noise.
                                                      const auto radius = 14 + noise(region * 211 + i) * 4;
                                                      return num(cx + radius * std::cos(angle)) + " "
                                                             + num(cy + radius * 1.3 * std::sin(angle)) + " ";
                                                  })
                                     + R"~(Z"/>)~";
                          }));
}

/** A sheet of 1,600 icons of short relative curves, as an icon editor writes them: about 1 MB. */
std::string makeIconSheet(double share)
{
    return svg(R"~(width="1200" height="800")~",
               repeatText(countOf(1'600, share),
                          [](int icon)
                          {
                              // Only the start is absolute, with 40 icons to a row in cells of 30
                              // by 20: icon 41 starts at 36, 30.
                              return R"~(<path fill=")~" + colour(icon) + R"~(" d="M)~"
                                     + std::to_string(icon % 40 * 30 + 6) + " " + std::to_string(icon / 40 * 20 + 10)
                                     + repeatText(24,
                                                  [icon](int i)
                                                  {
                                                      // The bend changes sides every four curves. Adding
                                                      // the icon's number shifts the change, so
                                                      // neighbouring icons differ.
                                                      const auto turn = (i + icon) % 8 < 4 ? 1 : -1;
                                                      // The ends go 1.25 left and 1.5 right in turn, and
                                                      // 0.25 down each time, so a pair of curves moves
                                                      // 0.25 right and 0.5 down. Fractions appear both
                                                      // with a leading zero, from `num`, and without.
                                                      return "c.5 " + num(turn * 0.75) + " 1.25 " + num(turn * 1.5)
                                                             + " " + num(i % 2 ? 1.5 : -1.25) + " .25";
                                                  })
                                     + "z\"/>";
                          }));
}

/** Strokes drawn by hand with a pen: 300 paths of 300 short steps each, round at their ends: about 0.9 MB. */
std::string makeHandDrawnStrokes(double share)
{
    return svg(R"~(width="1000" height="700")~",
               repeatText(countOf(300, share),
                          [](int stroke)
                          {
                              return R"~(<path fill="none" stroke-linecap="round" stroke-linejoin="round")~"
                                     R"~( stroke-width="2.5" stroke=")~"
                                     + colour(stroke) + R"~(" d="M)~" + num(noise(stroke) * 900 + 50) + " "
                                     + num(noise(stroke, 1) * 600 + 50)
                                     + repeatText(300,
                                                  [stroke](int i) {
                                                      // Taking off 0.45 and not 0.5 gives sideways steps
                                                      // from -2.7 to 3.3, about 0.3 to the right on
                                                      // average, so a stroke of 300 steps drifts by some
                                                      // 90 units. The factor 307 is above the number of
                                                      // steps, which keeps the strokes' noise apart.
                                                      return " l" + num((noise(stroke * 307 + i, 2) - 0.45) * 6) + " "
                                                             + num((noise(stroke * 307 + i, 3) - 0.5) * 6);
                                                  })
                                     + R"~("/>)~";
                          }));
}

/** A gradient of its own for each of 3,000 shapes: about 0.57 MB. */
std::string makeGradientEach(double share)
{
    // Both runs below use this count, so each rectangle finds the gradient with its number.
    const auto shapes = countOf(3'000, share);
    return svg(R"~(width="1000" height="600")~",
               "<defs>"
                   + repeatText(shapes,
                                [](int i)
                                {
                                    // A gradient runs across by default; `x2` at 0 and `y2` at 1
                                    // make it run down. The second colour is three entries on and
                                    // so never the same as the first: shape 6 goes from entry 6 to
                                    // entry 1.
                                    return R"~(<linearGradient id="g)~" + std::to_string(i)
                                           + R"~(" x2="0" y2="1"><stop offset="0" stop-color=")~" + colour(i)
                                           + R"~("/><stop offset="1" stop-color=")~" + colour(i + 3)
                                           + R"~("/></linearGradient>)~";
                                })
                   + "</defs>"
                   + repeatText(shapes,
                                [](int i)
                                {
                                    return R"~(<rect x=")~" + std::to_string(i % 60 * 16 + 20) + R"~(" y=")~"
                                           + std::to_string(i / 60 * 11 + 20)
                                           + R"~(" width="14" height="9" fill="url(#g)~" + std::to_string(i)
                                           + R"~()"/>)~";
                                }));
}

/** A PNG of noise, `width` by `height`, different for each `seed`. */
std::string makeNoisePng(int width, int height, int seed)
{
    // The image needs no clearing, since the loops set each pixel.
    juce::Image image(juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The factor 7919 is above the 46 * 46 = 2,116 pixels of the pictures made here, so
            // different seeds use different noise. A picture of more than 7,919 pixels would run
            // into the next seed's.
            const auto shade = noise(seed * 7919 + y * width + x);
            // The seed picks one of 24 hues and the noise only the brightness. Noise compresses
            // badly, which keeps the PNG large.
            image.setPixelAt(x, y,
                             juce::Colour::fromHSV(float(seed % 24) / 24.0f, 0.7f, 0.4f + 0.6f * float(shade), 1.0f));
        }

    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat().writeImageToStream(image, bytes);
    // The length is passed along because PNG data contains zero bytes, where a C string would end.
    return {static_cast<const char*>(bytes.getData()), bytes.getDataSize()};
}

/** 24 x 24 pictures of their own, each by a data link: about 4.9 MB. */
std::string makeLinkedPictures(double share)
{
    // The root makes the number of pictures, the side squared, follow the share: 0.25 gives a side
    // of 12 and 144 pictures, a quarter of 576. The side is also a divisor, so it must not be 0.
    const auto side = std::max(1, static_cast<int>(24 * std::sqrt(share)));
    return svg(R"~(width="960" height="960")~",
               repeatText(side * side,
                          [side](int i)
                          {
                              // The index is the seed, so the data differs from link to link. The
                              // pictures are 46 pixels wide and shown at 38, so drawing them also
                              // scales them.
                              return R"~(<image x=")~" + std::to_string(i % side * 40) + R"~(" y=")~"
                                     + std::to_string(i / side * 40) + R"~(" width="38" height="38" xlink:href=")~"
                                     + makeDataLink("image/png", makeNoisePng(46, 46, i)) + R"~("/>)~";
                          }));
}

/** 10,000 runs of styled text, each in a style list of its own: about 1.3 MB. */
std::string makeStyledText(double share)
{
    return svg(R"~(width="1000" height="800")~",
               repeatText(countOf(10'000, share),
                          [](int i)
                          {
                              // The colour's index also decides between bold and italic, so only
                              // eight different styles occur, but each text spells its own out in
                              // full.
                              return R"~(<text x=")~" + std::to_string(i % 50 * 20) + R"~(" y=")~"
                                     + std::to_string(i / 50 * 4 + 4) + R"~(" style="font-family:sans-serif;)~"
                                     + (i % 2 ? "font-weight:bold;" : "font-style:italic;") + "fill:" + colour(i)
                                     + R"~(;font-size:3.5px">v)~" + std::to_string(i) + "</text>";
                          }));
}

/** 30,000 shapes styled by 16 classes of a style sheet, in groups of a thousand: about 1.6 MB. */
std::string makeStyleClasses(double share)
{
    // The share scales the groups, so the shapes change by whole thousands: 0.5 gives 15 groups.
    return svg(R"~(width="1000" height="600")~",
               "<style>"
                   + repeatText(16,
                                [](int i) {
                                    // The palette has 8 colours, so class 8 has the same rule as
                                    // class 0 under another name.
                                    return ".k" + std::to_string(i) + "{fill:" + colour(i)
                                           + ";stroke:#333;stroke-width:0.2;fill-opacity:0.8}\n";
                                })
                   + "</style>"
                   + repeatText(countOf(30, share),
                                [](int group)
                                {
                                    return "<g>"
                                           + repeatText(1'000,
                                                        [group](int j)
                                                        {
                                                            // Counts on across the groups, so each continues the
                                                            // grid of the one before: group 1 starts at 1,000,
                                                            // in row 5. The 16 below must match the number of
                                                            // classes in the style sheet.
                                                            const auto i = group * 1'000 + j;
                                                            return R"~(<rect class="k)~" + std::to_string(i % 16)
                                                                   + R"~(" x=")~" + std::to_string(i % 200 * 5)
                                                                   + R"~(" y=")~" + std::to_string(i / 200 * 4)
                                                                   + R"~(" width="4" height="3"/>)~";
                                                        })
                                           + "</g>";
                                }));
}

/** 16 panels of a plot, each clipped to its frame and holding 800 points: about 0.7 MB. */
std::string makeClippedPanels(double share)
{
    const auto points = countOf(800, share);
    return svg(
        R"~(width="1000" height="1000")~",
        repeatText(
            16,
            [points](int panel)
            {
                // Four panels to a row in cells of 250: panel 5 is at 250, 250.
                const auto x = panel % 4 * 250, y = panel / 4 * 250;
                const auto id = "p" + std::to_string(panel);
                // A clip path lets through the union of its shapes. The two tiny rectangles lie
                // outside the drawing and so show nothing, but with them the clip is more than one
                // plain rectangle.
                return R"~(<clipPath id=")~" + id + R"~("><rect x=")~" + std::to_string(x + 10) + R"~(" y=")~"
                       + std::to_string(y + 10)
                       + R"~(" width="230" height="230"/><rect x="-5" y="-5" width="1" height="1"/><rect x="-9" y="-9")~"
                         R"~( width="1" height="1"/></clipPath><rect x=")~"
                       + std::to_string(x + 10) + R"~(" y=")~" + std::to_string(y + 10)
                       + R"~(" width="230" height="230" fill="none" stroke="#000"/><g clip-path="url(#)~" + id
                       + R"~()">)~"
                       + repeatText(points,
                                    [&](int i)
                                    {
                                        // The points spread over the whole cell, while the frame
                                        // starts 10 inside it, so the clip cuts off those near the
                                        // cell's edge.
                                        return R"~(<circle cx=")~" + num(x + noise(panel * 5003 + i) * 250)
                                               + R"~(" cy=")~" + num(y + noise(panel * 5003 + i, 1) * 250)
                                               + R"~(" r="3" fill=")~" + colour(panel) + R"~("/>)~";
                                    })
                       + "</g>";
            }));
}
} // namespace

const std::vector<DrawingFamily>& getDrawingFamilies()
{
    // Built at the first call, which C++ guards against threads that arrive together, and kept
    // until the program ends, so the reference stays valid. A new maker is reachable only once it
    // has a row here.
    static const std::vector<DrawingFamily> families{
        {"dash patterns of a chart's grid", makeDashedGrid},
        {"a map in metres", makeMapInMetres},
        {"paths of small arcs", makeSmallArcs},
        {"hatching in a clipped group", makeClippedHatching},
        {"text labels", makeTextLabels},
        {"a grid of circles, ellipses and rounded squares", makeShapeGrid},
        {"a scatter plot", makeScatterPlot},
        {"a scatter plot of markers by use", makeMarkersByUse},
        {"pies", makePies},
        {"a line chart", makeLineChart},
        {"a drawing in units of one", makeUnitsOfOne},
        {"a choropleth", makeChoropleth},
        {"an icon sheet", makeIconSheet},
        {"hand-drawn strokes", makeHandDrawnStrokes},
        {"a gradient for each shape", makeGradientEach},
        {"pictures by data link", makeLinkedPictures},
        {"styled text", makeStyledText},
        {"style classes", makeStyleClasses},
        {"clipped plot panels", makeClippedPanels},
    };
    return families;
}
} // namespace ostrel::test
