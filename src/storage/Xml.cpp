#include "storage/Xml.h"

#include "storage/AtomicWrite.h"
#include "storage/TextFile.h"
#include "storage/XmlBounds.h"
#include "storage/XmlCharacters.h"
#include "storage/XmlDoctype.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ostrel
{
namespace
{
/** The first four bytes of a host's block in the framework's layout: then the length of the text, the text and a zero
    byte. */
constexpr juce::uint32 magicXmlNumber = 0x21324356;

/** Builds the tree of one document from expat's calls, on the thread that reads it. What the vocabulary does not know
    is skipped as it comes; the children of an element are gathered and linked once it ends, so that adding one never
    walks the others. */
class TreeBuilder
{
public:
    explicit TreeBuilder(const XmlVocabulary& vocabularyToUse)
        : vocabulary(vocabularyToUse), parser(XML_ParserCreate("UTF-8"))
    {
        if (parser == nullptr)
            return;

        // The text comes as UTF-8 whatever its declaration says, as the file's reader decoded it.
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler(parser, &TreeBuilder::onText);
        XML_SetStartDoctypeDeclHandler(parser, &TreeBuilder::onDoctype);
        XML_SetEntityDeclHandler(parser, &TreeBuilder::onEntity);
        XML_SetElementDeclHandler(parser, &TreeBuilder::onElementDeclaration);
        XML_SetAttlistDeclHandler(parser, &TreeBuilder::onAttributeDeclaration);
        XML_SetNotationDeclHandler(parser, &TreeBuilder::onNotation);
        XML_SetSkippedEntityHandler(parser, &TreeBuilder::onSkippedEntity);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, XmlBounds::expansionBytes);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, XmlBounds::expansionFactor);
    }

    ~TreeBuilder()
    {
        if (parser != nullptr)
            XML_ParserFree(parser);
    }

    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    std::unique_ptr<juce::XmlElement> read(const std::vector<std::string_view>& pieces)
    {
        if (parser == nullptr)
            return nullptr;

        for (std::size_t i = 0; i < pieces.size() && !refused; ++i)
            if (XML_Parse(parser, pieces[i].data(), static_cast<int>(pieces[i].size()), i + 1 == pieces.size())
                != XML_STATUS_OK)
                return nullptr;

        return refused ? nullptr : std::move(root);
    }

private:
    struct Open
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    /** Runs one of expat's calls; an allocation that fails refuses the document, since nothing may unwind through
        expat. */
    template <typename Step>
    static void handle(void* userData, Step&& step)
    {
        auto& builder = *static_cast<TreeBuilder*>(userData);
        if (builder.refused)
            return;

        try
        {
            step(builder);
        }
        catch (const std::bad_alloc&)
        {
            builder.refuse();
        }
    }

    void refuse()
    {
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }

    static void onStart(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        handle(userData, [&](TreeBuilder& builder) { builder.start(name, attributes); });
    }

    void start(std::string_view name, const XML_Char** attributePairs)
    {
        std::size_t count = 0;
        while (attributePairs[2 * count] != nullptr)
            ++count;

        attributes += count;
        if (++depth > XmlBounds::depth || ++elements > XmlBounds::elements || attributes > XmlBounds::attributes)
            return refuse();

        if (elements == 1 && doctypeName && *doctypeName != name)
            return refuse();

        if (skippedLevels > 0)
        {
            ++skippedLevels;
            return;
        }

        const auto tag = vocabulary.findElement(name);
        if (tag.isEmpty())
        {
            // A root that the vocabulary skips leaves nothing to read.
            if (open.empty())
                return refuse();

            skippedLevels = 1;
            return;
        }

        keepText();
        auto element = std::make_unique<juce::XmlElement>(tag);

        // Bounded by the vocabulary, so that setting each, which looks through those set before, costs little.
        for (std::size_t i = 0; i < count; ++i)
            if (const auto* attribute = vocabulary.findAttribute(attributePairs[2 * i]))
                element->setAttribute(*attribute, juce::String::fromUTF8(attributePairs[2 * i + 1]));

        open.push_back({std::move(element), {}});
    }

    static void onEnd(void* userData, const XML_Char*)
    {
        handle(userData, [](TreeBuilder& builder) { builder.end(); });
    }

    void end()
    {
        --depth;
        if (skippedLevels > 0)
        {
            --skippedLevels;
            return;
        }

        keepText();
        auto ended = std::move(open.back());
        open.pop_back();

        // Each goes in front of those after it, which costs the same for any number of children.
        for (auto child = ended.children.rbegin(); child != ended.children.rend(); ++child)
            ended.element->prependChildElement(child->release());

        if (open.empty())
            root = std::move(ended.element);
        else
            open.back().children.push_back(std::move(ended.element));
    }

    static void onText(void* userData, const XML_Char* characters, int length)
    {
        handle(userData,
               [&](TreeBuilder& builder)
               {
                   if (builder.vocabulary.keepsText() && builder.skippedLevels == 0 && !builder.open.empty())
                       builder.text.append(characters, static_cast<std::size_t>(length));
               });
    }

    /** Makes the text since the last tag a child, unless it is only white space, as the framework's parser does. */
    void keepText()
    {
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            open.back().children.emplace_back(juce::XmlElement::createTextElement(
                juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))));

        text.clear();
    }

    static void onDoctype(void* userData, const XML_Char* name, const XML_Char*, const XML_Char*, int)
    {
        handle(userData, [&](TreeBuilder& builder) { builder.doctypeName = name; });
    }

    /** Only plain text, which can neither nest nor hold markup. Declarations of predefined entities, which expat
        ignores, have been refused before. */
    static void onEntity(void* userData, const XML_Char*, int isParameterEntity, const XML_Char* value, int length,
                         const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char* notation)
    {
        handle(userData,
               [&](TreeBuilder& builder)
               {
                   const std::string_view text(value != nullptr ? value : "", static_cast<std::size_t>(length));
                   if (isParameterEntity != 0 || value == nullptr || notation != nullptr
                       || text.size() > XmlBounds::entityBytes || text.find_first_of("&<%") != std::string_view::npos
                       || ++builder.entities > XmlBounds::entities)
                       builder.refuse();
               });
    }

    static void onElementDeclaration(void* userData, const XML_Char*, XML_Content* model)
    {
        auto& builder = *static_cast<TreeBuilder*>(userData);
        XML_FreeContentModel(builder.parser, model);
        handle(userData, [](TreeBuilder& refusing) { refusing.refuse(); });
    }

    static void onAttributeDeclaration(void* userData, const XML_Char*, const XML_Char*, const XML_Char*,
                                       const XML_Char*, int)
    {
        handle(userData, [](TreeBuilder& builder) { builder.refuse(); });
    }

    static void onNotation(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        handle(userData, [](TreeBuilder& builder) { builder.refuse(); });
    }

    static void onSkippedEntity(void* userData, const XML_Char*, int)
    {
        handle(userData, [](TreeBuilder& builder) { builder.refuse(); });
    }

    const XmlVocabulary& vocabulary;
    XML_Parser parser;

    std::vector<Open> open;
    std::unique_ptr<juce::XmlElement> root;
    std::string text;
    std::optional<std::string> doctypeName;

    /** Levels below the outermost element that is being skipped, that one included. */
    std::size_t skippedLevels = 0;
    int depth = 0;
    std::size_t elements = 0, attributes = 0;
    int entities = 0;
    bool refused = false;
};

std::unique_ptr<juce::XmlElement> readXml(std::string_view text, const XmlVocabulary& vocabulary)
{
    if (text.size() > XmlBounds::bytes
        || static_cast<std::size_t>(std::ranges::count(text, '&')) > XmlBounds::references)
        return nullptr;

    // Earlier versions wrote a control character of a name as "&#1;", which expat refuses. Rare; the mended copy is
    // never longer than the text, so the bounds above hold for it.
    const auto mended = withForbiddenReferencesReplaced(text);
    const auto pieces = splitAtDoctype(mended ? std::string_view(*mended) : text);
    return pieces ? TreeBuilder(vocabulary).read(*pieces) : nullptr;
}

/** Whether a value or a text of the element or of any within it holds a character that XML cannot. */
bool needsMending(const juce::XmlElement& element)
{
    if (element.isTextElement())
        return !holdsOnlyXmlCharacters(element.getText());

    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (!holdsOnlyXmlCharacters(element.getAttributeValue(i)))
            return true;

    for (const auto* child : element.getChildIterator())
        if (needsMending(*child))
            return true;

    return false;
}

/** Replaces, in the element and all within it, each character that XML cannot hold by U+FFFD. Recurses once for each
    level, which the product's own trees keep few. */
void mend(juce::XmlElement& element)
{
    if (element.isTextElement())
        element.setText(withXmlCharactersOnly(element.getText()));

    for (int i = 0; i < element.getNumAttributes(); ++i)
        element.setAttribute(element.getAttributeName(i), withXmlCharactersOnly(element.getAttributeValue(i)));

    for (auto* child : element.getChildIterator())
        mend(*child);
}

/** Writes the element, or a mended copy of it when it needs one, to the stream. */
void writeHoldable(const juce::XmlElement& element, juce::OutputStream& out, const juce::XmlElement::TextFormat& format)
{
    if (!needsMending(element))
        return element.writeTo(out, format);

    juce::XmlElement mended(element);
    mend(mended);
    mended.writeTo(out, format);
}
} // namespace

std::unique_ptr<juce::XmlElement> parseXml(const juce::String& text, const XmlVocabulary& vocabulary)
{
    return readXml(std::string_view(text.toRawUTF8(), text.getNumBytesAsUTF8()), vocabulary);
}

std::unique_ptr<juce::XmlElement> parseXmlFromBinary(std::span<const std::byte> block, const XmlVocabulary& vocabulary)
{
    if (block.size() <= 8 || juce::ByteOrder::littleEndianInt(block.data()) != magicXmlNumber)
        return nullptr;

    // A length of 2 GB or more reads as negative there, and so as nothing.
    const auto length = static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(block.data() + 4));
    if (length <= 0)
        return nullptr;

    const auto available = std::min(block.size() - 8, static_cast<std::size_t>(length));
    const std::string_view text(reinterpret_cast<const char*>(block.data() + 8), available);
    return readXml(text.substr(0, text.find('\0')), vocabulary);
}

std::unique_ptr<juce::XmlElement> loadXmlFile(const juce::File& file, const XmlVocabulary& vocabulary,
                                              juce::int64 mostBytes)
{
    juce::String text;
    return readTextFile(file, text, mostBytes).wasOk() ? parseXml(text, vocabulary) : nullptr;
}

juce::Result saveXmlFile(const juce::File& file, const juce::XmlElement& element)
{
    if (file != juce::File())
        file.getParentDirectory().createDirectory();

    return writeFileAtomically(file, toXmlText(element).toStdString());
}

juce::String toXmlText(const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out;
    writeHoldable(element, out, format);
    return out.toUTF8();
}

void copyXmlToBlock(const juce::XmlElement& element, juce::MemoryBlock& block)
{
    {
        juce::MemoryOutputStream out(block, false);
        out.writeInt(static_cast<int>(magicXmlNumber));
        out.writeInt(0);
        writeHoldable(element, out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte(0);
    }

    const auto length = juce::ByteOrder::swapIfBigEndian(static_cast<juce::uint32>(block.getSize() - 9));
    block.copyFrom(&length, 4, sizeof(length));
}
} // namespace ostrel
