/*
 * Builds the three vocabularies that tell the XML reader which names to keep. The state's and the
 * preset's come from one template, so both accept the same parts and keys and differ only in the
 * matching rule and the preset's extra names; the favourites' is built directly. Each is a
 * function's static, made on the first call and handed out by reference from then on, which lets
 * callers keep the reference.
 */
#include "storage/XmlVocabularies.h"

#include "constants/NonParameterKeys.h"
#include "constants/RecordKeys.h"
#include "constants/StateKeys.h"

#include <initializer_list>

namespace ostrel
{
namespace
{
/** How the framework writes each parameter into its tree. */
constexpr auto parameterTag = "PARAM", parameterId = "id", parameterValue = "value";

// The index pack expands to one attribute for each row of NonParameterDataKeyTable, so a key added
// to that table is accepted here with no further edit.
template <std::size_t... rows>
XmlVocabulary makeStateVocabulary(XmlVocabulary::Match match, std::initializer_list<const char*> moreElements,
                                  std::initializer_list<const char*> moreAttributes, std::index_sequence<rows...>)
{
    std::vector<const char*> elements{
        StateXmlKeys::plugInState.getCharPointer(), StateXmlKeys::lastPresetInfo.getCharPointer(),
        StateXmlKeys::parameters.getCharPointer(),  StateXmlKeys::privateParameters.getCharPointer(),
        StateXmlKeys::nonParData.getCharPointer(),  parameterTag};
    elements.insert(elements.end(), moreElements);

    std::vector<const char*> attributes{StateXmlKeys::productName.getCharPointer(),
                                        StateXmlKeys::productVersion.getCharPointer(),
                                        StateXmlKeys::name.getCharPointer(),
                                        StateXmlKeys::edited.getCharPointer(),
                                        parameterId,
                                        parameterValue,
                                        NonParameterDataKeyTable[rows].name...};
    attributes.insert(attributes.end(), moreAttributes);

    return XmlVocabulary({.elements = elements, .attributes = attributes, .match = match});
}
} // namespace

const XmlVocabulary& getStateVocabulary()
{
    // The cut at ':' applies to any element of the state, not to its root alone.
    static const auto vocabulary = makeStateVocabulary(XmlVocabulary::Match::beforeColon, {}, {},
                                                       std::make_index_sequence<NonParameterDataKeyTable.size()>());
    return vocabulary;
}

const XmlVocabulary& getPresetVocabulary()
{
    // Ignoring case covers elements only: "param" is kept as "PARAM" is, but findAttribute() still
    // needs "id" spelled exactly so.
    static const auto vocabulary = makeStateVocabulary(
        XmlVocabulary::Match::ignoringCase, {PresetKeys::plugInPreset.getCharPointer()},
        {PresetKeys::builtIn.getCharPointer()}, std::make_index_sequence<NonParameterDataKeyTable.size()>());
    return vocabulary;
}

const XmlVocabulary& getFavouritesVocabulary()
{
    // The prefix needs a number after it, so a child named by the prefix alone is skipped.
    static const XmlVocabulary vocabulary(
        {.elements = {FavouritesKeys::root.getCharPointer()},
         .attributes = {FavouritesKeys::id.getCharPointer(), FavouritesKeys::name.getCharPointer()},
         .numbered = {FavouritesKeys::childPrefix.getCharPointer()}});
    return vocabulary;
}
} // namespace ostrel
