/*
 * Checks markup against fixed limits before a parser sees it, and can replace declared entities on
 * the way. The unread part of the text shrinks from the front as each skip function takes what it
 * recognises; a false from one of them ends the walk as a refusal, save at the end of the text.
 * Expansion shares that walk: the text between references is copied only when the next one is met,
 * and the tail at the end.
 */
#include "storage/MarkupWalk.h"

#include "storage/MarkupLimits.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace ostrel
{
namespace
{
/** Walks the markup once, front to back, and counts it against MarkupLimits. With entities to expand, it also
    writes the text again with their references replaced. */
class MarkupWalk
{
public:
    MarkupWalk(std::string_view text, const DeclaredEntities* entitiesToExpand)
        : whole(text), rest(text), entities(entitiesToExpand)
    {}

    bool passes()
    {
        // Each round takes the text up to and including a "<", then the markup behind it. A depth
        // below 0 means an end tag with nothing open.
        while (skipCharactersUpTo('<', MarkupLimits::valueBytes))
            if (!skipMarkup() || depth < 0 || depth > MarkupLimits::depth)
                return false;

        // The loop also ends on a bad reference or too long a run, which leave text unread; only a
        // walk that reached the end passes. Empty text passes too.
        return rest.empty() && depth == 0;
    }

    /** The text as walked, with the references replaced. */
    std::string takeWritten()
    {
        // Without any reference copiedUpTo is still 0, and this copies the whole text. Call it
        // once, after passes() has returned true.
        written += whole.substr(copiedUpTo);
        return std::move(written);
    }

private:
    bool skipMarkup()
    {
        if (skip("!--"))
            return skipPast("-->");
        if (skip("![CDATA["))
            return skipPast("]]>") && lengthOfLastSkip <= MarkupLimits::valueBytes;
        if (skip("?"))
            return depth == 0 && skipPast("?>");
        if (skip("/"))
        {
            --depth;
            return skipPast(">");
        }
        // A DOCTYPE ends here and is refused, as "!" cannot start a name.
        return skipName() && skipRestOfStartTag();
    }

    bool skipRestOfStartTag()
    {
        for (int attributes = 0;; ++attributes)
        {
            skipSpace();
            if (skip("/>"))
                return true;
            if (skip(">"))
            {
                ++depth;
                return true;
            }
            if (attributes == MarkupLimits::attributesPerElement || !skipAttribute())
                return false;
        }
    }

    bool skipAttribute()
    {
        if (!skipName())
            return false;
        skipSpace();
        if (!skip("="))
            return false;
        skipSpace();
        const auto start = rest.size();
        const bool quoted = skip("\"") ? skipCharactersUpTo('"', MarkupLimits::valueBytes)
                                       : skip("'") && skipCharactersUpTo('\'', MarkupLimits::valueBytes);
        // Bounds the references times the bytes, quotes included: "a&amp;b" has 1 reference in 9
        // bytes, which counts 9. A long value may thus hold few references, a short one many.
        return quoted && referencesInRun * (start - rest.size()) <= MarkupLimits::valueReferenceBytes;
    }

    /** Skips the end too. An entity without its semicolon would make the parser read on past that end. */
    bool skipCharactersUpTo(char end, std::size_t limit)
    {
        const auto start = rest.size();
        referencesInRun = 0;
        while (!rest.empty() && start - rest.size() <= limit)
        {
            const char character = rest.front();
            referencesInRun += character == '&';
            // A declared entity is tried first, so it wins over one of the framework's own of the
            // same name.
            if (character == '&' && !expandEntity() && !startsWithEntity())
                return false;
            if (added > MarkupLimits::expansionBytes)
                return false;

            // Drops the semicolon after an expansion, else the character just read. That was "&"
            // before an expansion, so the semicolon is not compared with the end.
            rest.remove_prefix(1);
            if (character == end)
                return true;
        }
        return false;
    }

    /** The framework's own: those it names, and numbers. A name that it does not know sends it to the DOCTYPE. */
    bool startsWithEntity() const
    {
        // The set holds the hexadecimal digits, "#", "x" and the letters of amp, lt, gt, quot and
        // apos. "&#65;" passes, while "&nbsp;" stops at its "n".
        const auto end = rest.find_first_not_of("#0123456789ABCDEFabcdefglmopqstux", 1);
        return end != std::string_view::npos && rest[end] == ';';
    }

    /** Writes out a reference to a declared entity, and leaves the walk on its semicolon. */
    bool expandEntity()
    {
        if (entities == nullptr)
            return false;

        const auto nameLength = countNameCharacters(rest.substr(1));
        const auto found = entities->find(rest.substr(1, nameLength));
        if (found == entities->end() || rest.substr(1 + nameLength, 1) != ";")
            return false;

        const auto at = whole.size() - rest.size();
        written += whole.substr(copiedUpTo, at - copiedUpTo);
        // Quotes are escaped so that a replacement within an attribute cannot end its value.
        for (const char character : found->second)
        {
            if (character == '"')
                written += "&quot;";
            else if (character == '\'')
                written += "&apos;";
            else
                written += character;
        }

        // A total for the whole text, never reset, which skipCharactersUpTo() checks right after
        // each expansion.
        added += found->second.size();
        rest.remove_prefix(1 + nameLength);
        // Just past the semicolon. With co declared as Hi, "x&co;y" has its reference at 1 and a
        // name of 2, so copying resumes at 5, the "y", and gives "xHiy".
        copiedUpTo = at + 1 + nameLength + 1;
        return true;
    }

    static std::size_t countNameCharacters(std::string_view text)
    {
        return std::min(text.find_first_not_of(nameCharacters), text.size());
    }

    /** Counts each different name; the framework pools them all. */
    bool skipName()
    {
        const auto name = rest.substr(0, countNameCharacters(rest));
        rest.remove_prefix(name.size());
        if (name.empty())
            return false;

        // Element and attribute names count together. The set holds views into the text, which
        // must outlive the walk.
        names.insert(name);
        return std::ssize(names) <= MarkupLimits::names;
    }

    void skipSpace() { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size())); }

    bool skip(std::string_view text)
    {
        const bool found = rest.starts_with(text);
        rest.remove_prefix(found ? text.size() : 0);
        return found;
    }

    bool skipPast(std::string_view text)
    {
        // If the text is not found, everything left is dropped and the skip() below fails.
        lengthOfLastSkip = std::min(rest.find(text), rest.size());
        rest.remove_prefix(lengthOfLastSkip);
        return skip(text);
    }

    static constexpr std::string_view nameCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-:.";

    const std::string_view whole;
    std::string_view rest;
    int depth = 0;
    std::size_t lengthOfLastSkip = 0;
    std::size_t referencesInRun = 0;
    std::unordered_set<std::string_view> names;

    const DeclaredEntities* const entities;
    std::string written;
    std::size_t copiedUpTo = 0;
    std::size_t added = 0;
};
} // namespace

bool isPlainMarkup(std::string_view text)
{
    return MarkupWalk(text, nullptr).passes();
}

std::optional<std::string> expandEntities(std::string_view text, const DeclaredEntities& entities)
{
    MarkupWalk walk(text, &entities);
    return walk.passes() ? std::make_optional(walk.takeWritten()) : std::nullopt;
}
} // namespace ostrel
