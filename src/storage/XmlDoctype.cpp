#include "storage/XmlDoctype.h"

#include <algorithm>
#include <array>

namespace ostrel
{
namespace
{
constexpr std::string_view doctypeStart = "<!DOCTYPE";

/** Finds a DOCTYPE and the end of its external identifier, front to back. */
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

    /** Reads the name of the DOCTYPE that findsDoctype() has found; false if it has none. */
    bool readName()
    {
        skip(doctypeStart);
        if (!skipSpace())
            return false;

        const auto length = std::min(rest.find_first_of(" \t\r\n[>"), rest.size());
        rest.remove_prefix(length);
        return length > 0;
    }

    /** Reads the external identifier, if any; false for one that is cut short. */
    bool skipExternalIdentifier()
    {
        const bool spaced = skipSpace();
        if (skipWord("SYSTEM"))
            return spaced && skipSpace() && skipLiteral();

        if (skipWord("PUBLIC"))
        {
            if (!spaced || !skipSpace() || !skipLiteral())
                return false;

            const auto beforeSpace = rest;
            if (skipSpace() && startsWithQuote())
                return skipLiteral();

            rest = beforeSpace;
        }
        return true;
    }

    /** Walks the internal subset, if any, to its end; false where it is cut short or where a '%' stands outside a
        literal, as in the declaration of a parameter entity or a reference to one. */
    bool walkInternalSubset()
    {
        const auto beforeSpace = rest;
        skipSpace();
        if (!skip("["))
        {
            rest = beforeSpace;
            return true;
        }

        while (!rest.empty())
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
            else if (skip("<!ENTITY"))
            {
                // Expat ignores a declaration of a predefined entity; it is refused, as one that means harm.
                skipSpace();
                if (isPredefined(rest.substr(0, std::min(rest.find_first_of(" \t\r\n"), rest.size()))))
                    return false;
            }
            else if (rest.front() == ']')
            {
                return true;
            }
            else if (rest.front() == '%')
            {
                return false;
            }
            else if (startsWithQuote())
            {
                if (!skipLiteral())
                    return false;
            }
            else
            {
                rest.remove_prefix(1);
            }
        }
        return false;
    }

    std::string_view getRest() const { return rest; }

private:
    static bool isPredefined(std::string_view name)
    {
        const auto lowerCaseEquals = [](char expected, char c) { return expected == static_cast<char>(c | 0x20); };
        return std::ranges::any_of(std::array<std::string_view, 5>{"amp", "lt", "gt", "quot", "apos"},
                                   [&](std::string_view predefined)
                                   { return std::ranges::equal(predefined, name, lowerCaseEquals); });
    }

    bool startsWithQuote() const { return rest.starts_with('"') || rest.starts_with('\''); }

    bool skipLiteral()
    {
        if (!startsWithQuote())
            return false;

        const auto end = rest.find(rest.front(), 1);
        if (end == std::string_view::npos)
            return false;

        rest.remove_prefix(end + 1);
        return true;
    }

    /** A keyword that no name character follows. */
    bool skipWord(std::string_view word)
    {
        const auto isNameCharacter = [](char c)
        {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == ':' || c == '.';
        };
        const bool found =
            rest.starts_with(word) && (rest.size() == word.size() || !isNameCharacter(rest[word.size()]));
        rest.remove_prefix(found ? word.size() : 0);
        return found;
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
};
} // namespace

std::optional<std::vector<std::string_view>> splitAtDoctype(std::string_view document)
{
    DoctypeReader reader(document);
    if (!reader.findsDoctype())
        return std::vector{document};

    if (!reader.readName())
        return std::nullopt;

    const auto head = document.substr(0, document.size() - reader.getRest().size());
    if (!reader.skipExternalIdentifier())
        return std::nullopt;

    const auto tail = reader.getRest();
    if (!reader.walkInternalSubset())
        return std::nullopt;

    return std::vector{head, tail};
}
} // namespace ostrel
