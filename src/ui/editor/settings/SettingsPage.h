#pragma once

#include "ui/editor/common/SessionState.h"
#include "ui/editor/common/ViewContext.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/panels/CategoryContentWrap.h"
#include "ui/widgets/panels/SettingsRow.h"

namespace ostrel
{

/** One page of the settings view: a box of rows, each with a name, a line of detail and at most one button. */
class SettingsPage : public CategoryContentWrap
{
public:
    explicit SettingsPage(const ViewContext& viewContext) : context(viewContext) {}

    /** Shows the present state; repaints only what has changed. */
    virtual void refresh(const SessionState&) {}

protected:
    class Row : public SettingsRow
    {
    public:
        Row(const juce::String& name, const juce::String& detailText);

        void setDetail(const juce::String& text) { detail.setText(text, juce::dontSendNotification); }
        void setOn(bool on) { button->setToggleState(on, juce::dontSendNotification); }
        void resized() override;

        std::unique_ptr<OXButton> button;

    private:
        juce::Label detail;
    };

    /** A row that only tells. */
    Row& addFact(const juce::String& name, const juce::String& detail = {});

    /** Rows whose button reports `tag`, and has the row's name as its title. */
    Row& addAction(const juce::String& name, const juce::String& detail, ControlTag tag, const juce::String& text);
    Row& addSwitch(const juce::String& name, const juce::String& detail, ControlTag tag);

    /** A row whose switch is attached to a private parameter. */
    Row& addSwitch(ParameterIndex parameter, const juce::String& detail);

    const ViewContext context;

private:
    Row& addRow(const juce::String& name, const juce::String& detail, std::unique_ptr<OXButton> button);

    juce::OwnedArray<Row> ownedRows;
};

} // namespace ostrel
