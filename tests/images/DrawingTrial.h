#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace ostrel::test
{
/** What reading one drawing file from outside and drawing it at both of a tile's sizes gave, and what it cost the
    calling thread. */
struct DrawingTrial
{
    bool isRead = false;

    /** The library's tile, 320 x 180 pixels, with the drawing centred in it. */
    juce::Image libraryTile;

    /** The editor's tile, 296 x 166 at twice the density, which the drawing fills. */
    juce::Image editorTile;

    /** The space's own view, 1096 x 646 at twice the density, which the drawing fills; drawn when asked for. */
    juce::Image largestView;

    std::size_t largestRequest = 0;
    std::size_t peakHeldBytes = 0;
};

/** The most that one drawing may take, in its largest block and held at once, read and drawn: its budget. */
inline constexpr std::size_t drawingMemory = std::size_t{256} << 20;

/** Far longer than any drawing here takes to be read or refused: in every build, three times the longest of them on a
    machine busy with all the tests, where the thread sanitizer makes the reader some fifteen times slower. A hang runs
    past it; no measure of speed. */
std::chrono::seconds getDrawingPatience();

/** Reads the file with `loadDrawingFile` and draws it into both tiles, and into the largest view when
    `inLargestView`, on the calling thread.

    When that takes longer than the patience, names the drawing on the standard error and ends the process, since a
    hang leaves no other way to report it; when it crashes, names it there before the crash takes its course. Needs a
    ScopedJuceInitialiser_GUI. */
DrawingTrial tryDrawing(const juce::File& file, const std::string& name, bool inLargestView = false);

/** Reads and draws the file in the drawing worker, within its budget of time and memory, at a tile's two sizes and in
    the largest view when `inLargestView`: the way for a drawing that costs the framework more than the budget, which
    nothing bounds in this process. The tiles hold what rasterizeDrawing makes; the memory counts stay 0, since the
    worker's budget bounds them. Ends the process, naming the drawing, when the worker has not answered within a
    patience far beyond its deadline. */
DrawingTrial tryDrawingInWorker(const juce::File& file, const std::string& name, bool inLargestView = false);

/** Fails the test when the trial took more memory than a drawing may. */
void expectWithinMemory(const DrawingTrial& trial);

/** How many pixels of the tile are opaque and close to the colour. */
int countPixelsOf(const juce::Image& tile, juce::Colour colour);

/** How many pixels of the tile are not fully transparent. */
int countDrawnPixels(const juce::Image& tile);
} // namespace ostrel::test
