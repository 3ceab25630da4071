#pragma once

#include "ui/widgets/controls/ControlTag.h"
#include "ui/widgets/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace ostrel
{

/** What every control of our own has in common. A listener that knows the tag may `static_cast` to the control. */
class OXControlBase
{
public:
    const ControlTag tag;

protected:
    explicit OXControlBase(ControlTag controlTag) noexcept : tag(controlTag) {}
    ~OXControlBase() = default;
};

/** A widget of the framework with a tag. The Tab key reaches it, and only then does it show a focus ring. */
template <typename Widget>
class TaggedControl : public Widget, public OXControlBase
{
public:
    template <typename... Arguments>
    explicit TaggedControl(ControlTag controlTag, Arguments&&... widgetArguments)
        : Widget(std::forward<Arguments>(widgetArguments)...), OXControlBase(controlTag)
    {
        this->setWantsKeyboardFocus(true);
    }

    void focusGained(juce::Component::FocusChangeType cause) override
    {
        showsFocusRing = cause == juce::Component::focusChangedByTabKey;
        Widget::focusGained(cause);
        this->repaint();
    }

    void focusLost(juce::Component::FocusChangeType cause) override
    {
        showsFocusRing = false;
        Widget::focusLost(cause);
        this->repaint();
    }

    void paintOverChildren(juce::Graphics& g) override
    {
        if (!showsFocusRing)
            return;

        g.setColour(Palette::text);
        g.drawRoundedRectangle(this->getLocalBounds().toFloat().reduced(0.5f), Palette::cornerSize, 1.0f);
    }

private:
    bool showsFocusRing = false;
};

using OXTextButtonWithTag = TaggedControl<juce::TextButton>;
using OXComboBoxWithTag = TaggedControl<juce::ComboBox>;
using OXSliderWithTag = TaggedControl<juce::Slider>;

/** Made from a tag, a text and a URL. With an empty URL a click opens nothing and is only reported. */
using OXHyperlinkButtonWithgTag = TaggedControl<juce::HyperlinkButton>;

} // namespace ostrel
