/*
 * Paints the parent and the siblings lying below a component into an image of the component's
 * size, then blurs that image in place. The painting must be finished before the blur reads the
 * pixels, so the graphics context lives in a scope of its own.
 */
#include "ui/widgets/look/Backdrop.h"

#include "ui/widgets/look/Palette.h"
#include "ui/widgets/look/StackBlur.h"

namespace ostrel
{
namespace
{
void paintWhatLiesBehind(juce::Graphics& g, juce::Component& parent, const juce::Component& child)
{
    // The image arrives uncleared, so this gives a defined colour to pixels that the parent leaves
    // unpainted.
    g.fillAll(Palette::background);
    // For a child at (30, 20), the parent's point (30, 20) lands on pixel (0, 0).
    g.setOrigin(-child.getPosition());
    {
        const juce::Graphics::ScopedSaveState state(g);
        parent.paint(g);
    }

    for (auto* sibling : parent.getChildren())
    {
        // Children are ordered back to front. Stopping here also keeps a component that calls this
        // from its own `paint` from being painted again.
        if (sibling == &child)
            break;

        const juce::Graphics::ScopedSaveState state(g);
        if (sibling->isVisible() && g.reduceClipRegion(sibling->getBounds()))
        {
            g.setOrigin(sibling->getPosition());
            sibling->paintEntireComponent(g, false);
        }
    }
}
} // namespace

juce::Image createBlurredBackdrop(const juce::Component& component, int blurRadius)
{
    auto* parent = component.getParentComponent();
    if (parent == nullptr || component.getBounds().isEmpty())
        return {};

    juce::Image backdrop(juce::Image::RGB, component.getWidth(), component.getHeight(), false);
    {
        juce::Graphics g(backdrop);
        paintWhatLiesBehind(g, *parent, component);
    }

    stackBlur(backdrop, blurRadius);
    return backdrop;
}

} // namespace ostrel
