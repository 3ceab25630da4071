#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{
/** The drawing of an SVG file from outside; null if the file is missing, holds no SVG, is over the limits of our own
    reader (`DrawingLimits`), or has content of no extent. Any thread.

    Nothing here bounds what the framework's parser and renderer then spend on the drawing: a drawing from outside is
    read and drawn in a process whose time and memory are bounded as it works (`DrawingWorker`).

    The framework's parser trusts what it reads: it follows references without end, searches the file again for each
    of them, decodes pictures with readers that damaged data crash, reads files that links name, scales a picture to
    whatever size the drawing claims, and dashes without bound. So it never reads the file itself. The file is read
    once into a model of ours, which holds only what the product draws, every value in one bounded form and no
    reference left to follow; the parser reads only the drawing that our code writes from that model, and the
    pictures inside, decoded by the project's decoder, are put into the parsed drawing at no more pixels than the
    largest view needs.
*/
std::unique_ptr<juce::Drawable> loadDrawingFile(const juce::File& file);
} // namespace ostrel
