#include "ui/widgets/dialogs/PrivacyPopupComponent.h"

#include "ui/widgets/look/DisplayText.h"
#include "ui/widgets/look/Fonts.h"
#include "ui/widgets/panels/CategoryContentWrap.h"

namespace ostrel
{
namespace
{
struct Line
{
    const char8_t* text;
    bool isBold;
    int y;
};

constexpr std::array<Line, 7> lineTable{{
    {u8"Wouldn't it be cool if you could influence the next product features?", true, 46},
    {u8"Share your usage data so we can build the features you'll actually use.", false, 82},
    {u8"What we track:", true, 118},
    {u8" \u2022 What rooms, features, and options you use most inside the plugin", false, 136},
    {u8"What we do not track:", true, 172},
    {u8" \u2022 Any audio or MIDI data:", false, 190},
    {u8"You can change your privacy settings anytime in the", false, 285},
}};

constexpr int margin = 80;
constexpr int lineHeight = 18;
} // namespace

PrivacyPopupComponent::PrivacyPopupComponent(const MRImagesContainer& images, OXControlsListener& listener)
    : allowButton(ControlTag::privacyAllow, images.getImage("PrivacyBtn1_svg"), 6),
      refuseButton(ControlTag::privacyRefuse, images.getImage("PrivacyBtn2_svg"), 6),
      settingsLink(ControlTag::privacySettingsLink, "settings.", juce::URL())
{
    setTitle("Usage data");

    for (size_t i = 0; i < lines.size(); ++i)
    {
        styleLabel(lines[i], lineTable[i].isBold ? Fonts::bold() : Fonts::regular(), Palette::text);
        lines[i].setText(juce::String::fromUTF8(reinterpret_cast<const char*>(lineTable[i].text)),
                         juce::dontSendNotification);
        addAndMakeVisible(lines[i]);
    }
    lines.back().setJustificationType(juce::Justification::centred);

    allowButton.setTexts("Allow");
    allowButton.setTextColour(juce::Colours::black);
    refuseButton.setTexts("Don't allow");
    refuseButton.setTextColour(juce::Colours::white);

    auto underlined = Fonts::regular();
    underlined.setUnderline(true);
    settingsLink.setFont(underlined, false, juce::Justification::centredLeft);
    settingsLink.setColour(juce::HyperlinkButton::textColourId, Palette::greyedText);

    for (auto* button : std::initializer_list<juce::Button*>{&allowButton, &refuseButton, &settingsLink})
    {
        button->addListener(&listener);
        button->onClick = [this] { setVisible(false); };
        addAndMakeVisible(button);
    }
}

void PrivacyPopupComponent::setColours(juce::Colour border, juce::Colour fill)
{
    borderColour = border;
    setBackgroundColour(fill);
}

void PrivacyPopupComponent::paint(juce::Graphics& g)
{
    drawRoundedBox(g, getLocalBounds(), getBackgroundColour(), borderColour);
}

void PrivacyPopupComponent::resized()
{
    const auto width = std::max(0, getWidth() - 2 * margin);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].setBounds(margin, lineTable[i].y, width, lineHeight);

    // The link completes the sentence of the last line.
    lines.back().setTopLeftPosition(50, lines.back().getY());
    settingsLink.setBounds(394, lines.back().getY(), 60, lineHeight);

    const auto answer = juce::Rectangle(122, 26).withCentre(getLocalBounds().getCentre().translated(0, 75));
    allowButton.setBounds(answer.translated(-87, 0));
    refuseButton.setBounds(answer.translated(87, 0));
}

} // namespace ostrel
