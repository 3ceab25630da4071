#pragma once

#include "storage/XmlVocabulary.h"

namespace ostrel
{
/** The processor's state, as saved in the user's folder and in a host's block: its root, which may carry a suffix
    after ':', its parts, the parameters and every key of the data that a host cannot automate. Any thread. */
const XmlVocabulary& getStateVocabulary();

/** A preset: its root and the state inside, names in any case, as the presets manager finds the state. */
const XmlVocabulary& getPresetVocabulary();

/** Favourites: the root and its children "fav0", "fav1"… with their id and name. */
const XmlVocabulary& getFavouritesVocabulary();
} // namespace ostrel
