#include "storage/XmlDoctype.h"

#include "storage/MarkupLimits.h"
#include "storage/MarkupWalk.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace ostrel
{
namespace
{
constexpr std::string_view doctypeStart = "<!DOCTYPE";

/** Reads a DOCTYPE's name and the entities of its internal subset, front to back. */
class DoctypeReader
{
public:
    explicit DoctypeReader(std::string_view document) : rest(document) {}

    /** Skips what may stand before a DOCTYPE; true if one follows. */
    bool findsDoctype()
    {
        for (;;)
        {
            skipSpace();
            if (skip("<?"))
            {
                if (!skipPast("?>"))
                    return false;
            }
            else if (skip("<!--"))
            {
                if (!skipPast("-->"))
                    return false;
            }
            else
            {
                return rest.starts_with(doctypeStart);
            }
        }
    }

    /** Reads the DOCTYPE that findsDoctype() has found; false for one that is refused. */
    bool readDoctype()
    {
        skip(doctypeStart);
        if (!skipSpace() || !readName(name))
            return false;

        const bool spaced = skipSpace();
        if (skipWord("SYSTEM"))
        {
            if (!spaced || !skipSpace() || !skipLiteral())
                return false;
        }
        else if (skipWord("PUBLIC"))
        {
            // The system identifier is due in a DOCTYPE, but some files leave it out.
            if (!spaced || !skipSpace() || !skipLiteral() || (skipSpace() && startsWithQuote() && !skipLiteral()))
                return false;
        }

        skipSpace();
        if (skip("[") && !readInternalSubset())
            return false;

        skipSpace();
        return skip(">");
    }

    /** Whether the element that follows, after comments and instructions, is the one that the DOCTYPE names. */
    bool namesTheRoot()
    {
        if (!findsElement())
            return false;

        std::string root;
        return skip("<") && readName(root) && root == name;
    }

    std::string_view getRest() const { return rest; }
    DeclaredEntities takeEntities() { return std::move(entities); }

private:
    bool readInternalSubset()
    {
        for (skipSpace(); !skip("]"); skipSpace())
        {
            if (skip("<!--"))
            {
                if (!skipPast("-->"))
                    return false;
            }
            else if (skip("<?"))
            {
                if (!skipPast("?>"))
                    return false;
            }
            else if (!skip("<!ENTITY") || !readEntity())
            {
                // Declarations of elements, attributes and notations, and references to parameter entities.
                return false;
            }
        }
        return true;
    }

    /** Only text in quotes: an external identifier or a '%' for a parameter entity is refused. */
    bool readEntity()
    {
        std::string entityName;
        if (!skipSpace() || !readName(entityName) || !skipSpace() || !startsWithQuote())
            return false;

        const auto text = readLiteral();
        if (!text || text->find_first_of("&<%") != std::string_view::npos || isPredefined(entityName))
            return false;

        skipSpace();
        if (!skip(">"))
            return false;

        // As the standard says, the first declaration of a name holds.
        entities.try_emplace(std::move(entityName), *text);
        return std::ssize(entities) <= MarkupLimits::entities;
    }

    /** Those that the framework's parser reads by itself, in any case. */
    static bool isPredefined(std::string_view entityName)
    {
        const auto lowerCaseEquals = [](char expected, char c) { return expected == static_cast<char>(c | 0x20); };
        return std::ranges::any_of(std::array<std::string_view, 5>{"amp", "lt", "gt", "quot", "apos"},
                                   [&](std::string_view predefined)
                                   { return std::ranges::equal(predefined, entityName, lowerCaseEquals); });
    }

    bool findsElement()
    {
        for (;;)
        {
            skipSpace();
            if (skip("<!--"))
            {
                if (!skipPast("-->"))
                    return false;
            }
            else if (rest.starts_with("<?"))
            {
                if (!skipPast("?>"))
                    return false;
            }
            else
            {
                return rest.starts_with("<");
            }
        }
    }

    bool readName(std::string& into)
    {
        const auto length = std::min(
            rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-:."), rest.size());
        into = rest.substr(0, length);
        rest.remove_prefix(length);
        return length > 0 && length <= MarkupLimits::entityBytes;
    }

    bool startsWithQuote() const { return rest.starts_with('"') || rest.starts_with('\''); }

    bool skipLiteral() { return readLiteral().has_value(); }

    /** The text between quotes. */
    std::optional<std::string_view> readLiteral()
    {
        if (!startsWithQuote())
            return std::nullopt;

        const auto end = rest.find(rest.front(), 1);
        if (end == std::string_view::npos || end - 1 > MarkupLimits::entityBytes)
            return std::nullopt;

        const auto text = rest.substr(1, end - 1);
        rest.remove_prefix(end + 1);
        return text;
    }

    /** A keyword that no name character follows. */
    bool skipWord(std::string_view word)
    {
        const bool found =
            rest.starts_with(word) && (rest.size() == word.size() || !isNameCharacter(rest[word.size()]));
        rest.remove_prefix(found ? word.size() : 0);
        return found;
    }

    static bool isNameCharacter(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == ':' || c == '.';
    }

    bool skipSpace()
    {
        const auto count = std::min(rest.find_first_not_of(" \t\r\n"), rest.size());
        rest.remove_prefix(count);
        return count > 0;
    }

    bool skip(std::string_view text)
    {
        const bool found = rest.starts_with(text);
        rest.remove_prefix(found ? text.size() : 0);
        return found;
    }

    bool skipPast(std::string_view text)
    {
        rest.remove_prefix(std::min(rest.find(text), rest.size()));
        return skip(text);
    }

    std::string_view rest;
    std::string name;
    DeclaredEntities entities;
};
} // namespace

bool holdsDoctype(std::string_view document)
{
    return DoctypeReader(document).findsDoctype();
}

std::optional<std::string> writeWithoutDoctype(std::string_view document)
{
    DoctypeReader reader(document);
    if (!reader.findsDoctype())
        return std::string(document);

    const auto before = document.substr(0, document.size() - reader.getRest().size());
    if (!reader.readDoctype())
        return std::nullopt;

    const auto after = reader.getRest();
    if (!reader.namesTheRoot())
        return std::nullopt;

    // The framework's parser never sees the DOCTYPE, so it cannot look up entities in a way of its own.
    std::string withoutDoctype(before);
    withoutDoctype += after;
    auto expanded = expandEntities(withoutDoctype, reader.takeEntities());
    return expanded && isPlainMarkup(*expanded) ? expanded : std::nullopt;
}
} // namespace ostrel
