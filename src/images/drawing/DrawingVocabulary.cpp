/*
 * Joins the element names listed here and the attribute names of the SVG syntax lists into one
 * vocabulary, so an attribute added to those lists is taken up here as well.
 */
#include "images/drawing/DrawingVocabulary.h"

#include "images/drawing/SvgSyntax.h"

#include <string>
#include <vector>

namespace ostrel
{
const XmlVocabulary& getDrawingVocabulary()
{
    // Built by the first call, even if several threads arrive together, and shared by later ones.
    static const auto vocabulary = []
    {
        std::vector<std::string> attributes{"class", "style", "xml:space", "xmlns"};
        for (const auto* list : {&svg::getOwnAttributes(), &svg::getStyleProperties()})
            for (const auto& name : *list)
                attributes.push_back(name.toStdString());

        // Pointers are taken only once `attributes` is full, since a push_back that reallocates
        // moves the strings and would leave earlier pointers dangling.
        std::vector<const char*> names;
        for (const auto& name : attributes)
            names.push_back(name.c_str());

        return XmlVocabulary({.elements = {"svg",     "g",     "a",        "switch",         "use",
                                           "defs",    "style", "path",     "rect",           "circle",
                                           "ellipse", "line",  "polyline", "polygon",        "text",
                                           "tspan",   "image", "clipPath", "linearGradient", "radialGradient",
                                           "stop"},
                              .attributes = names,
                              .match = XmlVocabulary::Match::localName,
                              .keepsText = true});
    }();
    return vocabulary;
}
} // namespace ostrel
