/*
 * Turns a tree of values into JSON text, gathered in one memory stream. write() picks the form by
 * the value's type, and writeList() calls it again for each element, so the recursion follows the
 * nesting of the values. The depth that they share serves the indentation only.
 */
#include "storage/Json.h"

namespace ostrel
{
namespace
{
class JsonWriter
{
public:
    explicit JsonWriter(JsonLayout layoutToUse) : layout(layoutToUse) {}

    void write(const juce::var& value)
    {
        // What no branch takes, such as a void value, ends as null, so that a member keeps its
        // place.
        if (const auto* array = value.getArray())
            writeList('[', *array, ']');
        else if (auto* object = value.getDynamicObject())
            writeList('{', object->getProperties(), '}');
        else if (value.isString())
            writeText(value.toString());
        else if (value.isBool() || value.isInt() || value.isInt64() || value.isDouble())
            out << juce::JSON::toString(value);
        else
            out << "null";
    }

    juce::String getText() const { return out.toUTF8(); }

private:
    void write(const juce::NamedValueSet::NamedValue& member)
    {
        writeText(member.name.toString());
        out << (layout == JsonLayout::Compact ? ":" : ": ");
        write(member.value);
    }

    template <typename List>
    void writeList(char opening, const List& list, char closing)
    {
        out << opening;
        ++depth;
        const char* separator = "";
        for (const auto& element : list)
        {
            // The separator is empty for the first element only: exchange() hands out the old one
            // and stores the comma for the next.
            out << std::exchange(separator, layout == JsonLayout::OneLine ? ", " : ",");
            startLine();
            write(element);
        }
        --depth;
        // The depth is the outer one again, so the closing bracket lines up with the line that
        // opened the list. An empty list stays "[]" or "{}".
        if (!list.isEmpty())
            startLine();
        out << closing;
    }

    void startLine()
    {
        if (layout == JsonLayout::MultiLine)
            out << "\r\n" << juce::String::repeatedString("  ", depth);
    }

    void writeText(const juce::String& text)
    {
        // The two strings run in parallel: a tab has index 6 in the first, and index 6 of the
        // second is its letter, t.
        static const juce::String escaped = "\"\\\b\f\n\r\t";
        constexpr auto escapeLetters = "\"\\bfnrt";

        out << '"';
        for (auto position = text.getCharPointer(); !position.isEmpty(); ++position)
        {
            const auto character = *position;
            const bool isCharacter = character <= 0x10ffff && (character < 0xd800 || character > 0xdfff);
            if (const int index = escaped.indexOfChar(character); index >= 0)
                out << '\\' << escapeLetters[index];
            else if (character < ' ')
                out << "\\u" << juce::String::toHexString(static_cast<int>(character)).paddedLeft('0', 4);
            else
                out.appendUTF8Char(isCharacter ? character : juce::juce_wchar{0xfffd});
        }
        out << '"';
    }

    JsonLayout layout;
    juce::MemoryOutputStream out;
    int depth = 0;
};
} // namespace

juce::String toJsonText(const juce::var& value, JsonLayout layout)
{
    JsonWriter writer(layout);
    writer.write(value);
    return writer.getText();
}
} // namespace ostrel
