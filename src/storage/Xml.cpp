#include "storage/Xml.h"

#include "storage/AtomicWrite.h"
#include "storage/MarkupWalk.h"
#include "storage/TextFile.h"
#include "storage/XmlDoctype.h"

namespace ostrel
{
std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text)
{
    const std::string_view bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (!holdsDoctype(bytes))
        return isPlainMarkup(bytes) ? juce::parseXML(text) : nullptr;

    const auto written = writeWithoutDoctype(bytes);
    return written ? juce::parseXML(juce::String::fromUTF8(written->data(), static_cast<int>(written->size())))
                   : nullptr;
}

std::unique_ptr<juce::XmlElement> parseXmlFromBinary(std::span<const std::byte> block)
{
    // The framework's layout: a magic number, the length of the text, then the text and a zero byte.
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    if (block.size() <= 8 || juce::ByteOrder::littleEndianInt(block.data()) != magicXmlNumber)
        return nullptr;

    // A length of 2 GB or more reads as negative there, and so as nothing.
    const auto length = static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(block.data() + 4));
    if (length <= 0)
        return nullptr;

    const auto available = std::min(block.size() - 8, static_cast<std::size_t>(length));
    const std::string_view text(reinterpret_cast<const char*>(block.data() + 8), available);
    return parseXml(juce::String::fromUTF8(text.data(), static_cast<int>(text.substr(0, text.find('\0')).size())));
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
