#include "storage/Xml.h"

#include "storage/AtomicWrite.h"
#include "storage/TextFile.h"

namespace ostrel
{
namespace
{
/** Walks the markup without recursion, before the framework's parser does so with it.

    That parser carries on after malformed markup, in ways that could hide depth from a simple count of tags. So
    everything but plain, well-formed markup is refused here.
*/
class NestingCheck
{
public:
    explicit NestingCheck(std::string_view text) : rest(text) {}

    bool passes()
    {
        constexpr int maxDepth = 128;

        while (skipCharactersUpTo('<'))
            if (!skipMarkup() || depth < 0 || depth > maxDepth)
                return false;

        return rest.empty() && depth == 0;
    }

private:
    bool skipMarkup()
    {
        if (skip("!--"))
            return skipPast("-->");
        if (skip("![CDATA["))
            return skipPast("]]>");
        if (skip("?"))
            return depth == 0 && skipPast("?>");
        if (skip("/"))
        {
            --depth;
            return skipPast(">");
        }
        return skipName() && skipRestOfStartTag();
    }

    bool skipRestOfStartTag()
    {
        for (skipSpace(); !skip("/>"); skipSpace())
        {
            if (skip(">"))
            {
                ++depth;
                break;
            }
            if (!skipAttribute())
                return false;
        }
        return true;
    }

    bool skipAttribute()
    {
        if (!skipName())
            return false;
        skipSpace();
        if (!skip("="))
            return false;
        skipSpace();
        return skip("\"") ? skipCharactersUpTo('"') : skip("'") && skipCharactersUpTo('\'');
    }

    /** Skips the end too. An entity without its semicolon would make the parser read on past that end. */
    bool skipCharactersUpTo(char end)
    {
        while (!rest.empty())
        {
            const char character = rest.front();
            if (character == '&' && !startsWithEntity())
                return false;

            rest.remove_prefix(1);
            if (character == end)
                return true;
        }
        return false;
    }

    bool startsWithEntity() const
    {
        const auto end = rest.find_first_not_of("#0123456789ABCDEFabcdefglmopqstux", 1);
        return end != std::string_view::npos && rest[end] == ';';
    }

    bool skipName() { return skipAll("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-:."); }
    void skipSpace() { skipAll(" \t\r\n"); }

    bool skipAll(std::string_view characters)
    {
        const auto count = std::min(rest.find_first_not_of(characters), rest.size());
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
    int depth = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text)
{
    return NestingCheck(text.toRawUTF8()).passes() ? juce::parseXML(text) : nullptr;
}

std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file)
{
    juce::String text;
    return readTextFile(file, text).wasOk() ? parseXml(text) : nullptr;
}

juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element)
{
    if (file != juce::File())
        file.getParentDirectory().createDirectory();

    return writeFileAtomically(file, element.toString().toStdString());
}
} // namespace ostrel
