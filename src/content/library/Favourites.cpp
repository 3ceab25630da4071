#include "content/library/Favourites.h"

#include "constants/RecordKeys.h"
#include "content/files/ContentLocations.h"
#include "content/files/UserTreeLock.h"
#include "storage/Xml.h"
#include "storage/XmlVocabularies.h"

namespace ostrel
{
void Favourites::load()
{
    auto stored = read();
    const std::scoped_lock lock(mutex);
    names = std::move(stored);
}

bool Favourites::contains(juce::int64 id) const
{
    const std::scoped_lock lock(mutex);
    return names.contains(id);
}

void Favourites::set(juce::int64 id, const juce::String& name, bool on)
{
    const auto change = [&](Names& target)
    {
        if (on)
            target.emplace(id, name);
        else
            target.erase(id);
    };

    const UserTreeLock treeLock;
    auto stored = read();
    change(stored);
    write(stored);

    const std::scoped_lock lock(mutex);
    change(names);
}

Favourites::Names Favourites::read() const
{
    const auto root = loadXmlFile(getFavouritesFile(kind), getFavouritesVocabulary());
    Names stored;

    if (root != nullptr && root->getTagName() == FavouritesKeys::root.toString())
        for (const auto* child : root->getChildIterator())
            if (!child->isTextElement())
                stored.emplace(child->getStringAttribute(FavouritesKeys::id, "-1").getLargeIntValue(),
                               child->getStringAttribute(FavouritesKeys::name));

    return stored;
}

void Favourites::write(const Names& namesToWrite) const
{
    juce::XmlElement root(FavouritesKeys::root);
    int position = 0;

    for (const auto& [id, name] : namesToWrite)
    {
        auto* child = root.createNewChildElement(FavouritesKeys::childPrefix.toString() + juce::String(position++));
        child->setAttribute(FavouritesKeys::id, juce::String(id));
        child->setAttribute(FavouritesKeys::name, name);
    }

    saveXmlFile(getFavouritesFile(kind), root);
}
} // namespace ostrel
