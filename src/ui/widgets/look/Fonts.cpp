#include "ui/widgets/look/Fonts.h"

#include "images/EmbeddedResources.h"

#include <juce_events/juce_events.h>

namespace ostrel::Fonts
{
namespace
{
/** The framework sizes a font by its line, and Inter's line is tall for its letters. */
constexpr float lineHeightPerSize = 7.0f / 6.0f;

juce::Typeface::Ptr loadTypeface(const char* resourceName)
{
    int size = 0;
    const auto* data = getNamedResource(resourceName, size);
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

/** Goes when the framework shuts down: a static would outlive the font engine that its typefaces need. */
struct Typefaces : private juce::DeletedAtShutdown
{
    ~Typefaces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr regular = loadTypeface("HelveticaNowTextRegular_ttf");
    const juce::Typeface::Ptr bold = loadTypeface("HelveticaNowTextBold_ttf");
    const juce::Typeface::Ptr inter = loadTypeface("InterRegular_ttf");

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(Typefaces)
};

JUCE_IMPLEMENT_SINGLETON(Typefaces)
} // namespace

juce::Typeface::Ptr getRegularTypeface()
{
    return Typefaces::getInstance()->regular;
}

juce::Typeface::Ptr getBoldTypeface()
{
    return Typefaces::getInstance()->bold;
}

juce::Typeface::Ptr getInterTypeface()
{
    return Typefaces::getInstance()->inter;
}

juce::Font regular(float size)
{
    return juce::Font(getRegularTypeface()).withHeight(size * lineHeightPerSize);
}

juce::Font bold(float size)
{
    return juce::Font(getBoldTypeface()).withHeight(size * lineHeightPerSize);
}

juce::Font inter(float height)
{
    return juce::Font(getInterTypeface()).withHeight(height);
}

} // namespace ostrel::Fonts
