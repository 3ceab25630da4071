/*
 * Fills and lays out the listener's controls: the menu of binaural profiles, the menu of headphone
 * compensations and the output equaliser's switch, beside a small button for each. A refresh
 * rebuilds both menus from the library and then selects the stored choice, or a stand-by entry if
 * that choice is not installed. Library ids pass through a MenuIds table on their way into a menu
 * and back out through the getChosen methods, so callers deal in library ids alone. Menus are
 * rebuilt without notifications, so that a refresh does not pass for a choice by the user.
 */
#include "ui/editor/main/BottomBarComponent.h"

#include "ui/editor/common/Drawing.h"
#include "ui/editor/common/Layout.h"
#include "ui/widgets/eq/EQ5BandsResponseCurve.h"
#include "ui/widgets/look/DisplayText.h"

namespace ostrel
{
namespace
{

// A name made of blanks counts as empty. The substitute text is returned as given, without the
// display replacements that a real name goes through.
juce::String getMenuText(const juce::String& name, const char* whenEmpty)
{
    return name.trim().isEmpty() ? juce::String(whenEmpty) : applyDisplayNameReplacements(name);
}

// Orders by brand and then by model, comparing numbers by value, so that "Model 9" precedes "Model
// 10". It reads the first element of the path, which the "None" entry is not given; that entry
// must therefore stay out of the sort.
bool comesBefore(const NestedComboBox::Entry& a, const NestedComboBox::Entry& b)
{
    const auto byBrand = a.path[0].compareNatural(b.path[0]);
    return (byBrand != 0 ? byBrand : a.text.compareNatural(b.text)) < 0;
}

} // namespace

// The context member is declared before the controls, and so is ready when their initialisers
// fetch images and parameters from it.
BottomBarComponent::BottomBarComponent(const ViewContext& viewContext)
    : context(viewContext), profiles(ControlTag::binauralProfile, nullptr, context.getImage("VERIDOME_menu_png"), 1),
      profileHelp(ControlTag::binauralProfileHelp, context.getImage("NewBinauralBtn_png")),
      compensations(ControlTag::compensation, nullptr, context.getImage("VERIDOME_menu_png"), 1),
      compensationSettings(ControlTag::compensationSettings, context.getImage("Compensation_settings_png")),
      outputEQ(context.processor.getPrivateParameters(), getParameterId(ParameterIndex::OutputEQ), ControlTag::none,
               context.getImage("outEQ_btn_png")),
      editOutputEQ(ControlTag::editOutputEQ, context.getImage("EQ_btn_svg"))
{
    profiles.disableMouseWheel();
    // The mouse left the box for the menu while the menu had it, so the box redraws itself unhovered.
    profiles.onPopupClosed = [this] { profiles.repaint(); };
    context.addControl(*this, profiles, "Binaural profile", "The head and ears through which you hear a space");
    context.addControl(*this, profileHelp, "New binaural profile", "Find out how to get a profile of your own ears");

    compensations.disableMouseWheel();
    context.addControl(*this, compensations, "Your headphone", "Name your headphones to have their colour evened out");
    context.addControl(*this, compensationSettings, "Compensation settings",
                       "Set the amount of compensation and the balance");

    context.addControl(*this, outputEQ, "Output EQ", "Switch the output equaliser on or off");
    context.addControl(*this, editOutputEQ, "Edit output EQ", "Edit the output equaliser");
}

void BottomBarComponent::refresh()
{
    refreshProfiles();
    refreshCompensations();
    refreshOutputEQCurve();
}

void BottomBarComponent::refreshProfiles()
{
    const auto& library = context.getLibrary();
    const auto installed = library.getAllBinauralProfiles();
    const auto defaultProfile = library.getDefaultProfile()->description;

    profiles.clear(juce::dontSendNotification);
    // The default profile leads the list whatever its place in the library, and the loop below
    // passes over its id so that it is not listed twice.
    profiles.addItem(getMenuText(defaultProfile.Name, "Default"), profileIds.toItem(defaultProfile.ID));
    for (const auto& [id, profile] : installed)
        if (id != defaultProfile.ID)
            profiles.addItem(getMenuText(profile->description.Name, "Unnamed profile"), profileIds.toItem(id));

    // A stored profile that is no longer installed is shown as the default one. The stored value
    // itself is not changed here.
    const auto selected = context.getSelected(kSelectedBinauralprofile);
    profiles.setSelectedId(profileIds.toItem(installed.contains(selected) ? selected : defaultProfile.ID),
                           juce::dontSendNotification);
}

void BottomBarComponent::refreshCompensations()
{
    const auto installed = context.getLibrary().getAllCompensations();

    std::vector<NestedComboBox::Entry> entries;
    for (const auto& [id, compensation] : installed)
    {
        const auto& description = compensation->description;
        const auto brand = getMenuText(description.Brand, "Other");
        const auto model = getMenuText(description.Name, "Unnamed headphones");
        // Avoids doubling the brand in the full name. Brand "Acme" with model "One" gives "Acme
        // One", and model "ACME One" stays as it is because the comparison ignores case. Without a
        // brand the model stands under "Other", but "Other" is not put before its name.
        const auto needsBrand = description.Brand.isNotEmpty() && !model.startsWithIgnoreCase(brand);
        entries.push_back({compensationIds.toItem(id), model, {brand}, needsBrand ? brand + " " + model : model});
    }

    // Entries with equal brand and model keep the order in which the library lists them, so they
    // do not swap places between refreshes.
    std::ranges::stable_sort(entries, comesBefore);
    // Inserted after sorting to stay on top. Content id 0 is also what a missing selection falls
    // back to below, so this entry has to exist.
    entries.insert(entries.begin(), {compensationIds.toItem(0), "None"});
    compensations.setEntries(std::move(entries));

    const auto selected = context.getSelected(kHeadphoneCompensation);
    compensations.setSelectedId(compensationIds.toItem(installed.contains(selected) ? selected : 0),
                                juce::dontSendNotification);
}

void BottomBarComponent::refreshOutputEQCurve()
{
    // Writes straight into the points that the button draws, which is why the button needs an
    // explicit repaint.
    EQ5BandsResponseCurve::computeResponse(&outputEQ.curve.points, context.processor.getOutputEQBands());
    outputEQ.repaint();
}

void BottomBarComponent::showCompensationModified(bool isModified)
{
    compensationSettings.setToggleState(isModified, juce::dontSendNotification);
}

juce::int64 BottomBarComponent::getChosenCompensation() const
{
    // Turns the menu's item id back into the library's id, using the table that
    // refreshCompensations() filled.
    return compensationIds.toContent(compensations.getSelectedId());
}

juce::int64 BottomBarComponent::getChosenProfile() const
{
    return profileIds.toContent(profiles.getSelectedId());
}

void BottomBarComponent::paint(juce::Graphics& g)
{
    drawCaption(g, "Binaural profile", profiles);
    drawCaption(g, "Your headphone:", compensations);
    drawCaption(g, "Output EQ", outputEQ);

    g.setColour(Palette::divider);
    g.fillRect(Layout::margin, Layout::rule, getWidth() - 2 * Layout::margin, 1);
}

void BottomBarComponent::resized()
{
    const auto placeRow = [this](int top, juce::Component& control, juce::Component& icon)
    {
        // The icon is placed first because the control's width is derived from its left edge, less
        // a gap of 8. With a margin of 20 and an icon at x = 200, the control runs from 20 to 192.
        // Both keep the heights they already have.
        icon.setTopRightPosition(getWidth() - Layout::margin, top);
        control.setBounds(Layout::margin, top, icon.getX() - 8 - Layout::margin, control.getHeight());
    };

    placeRow(Layout::firstRow, profiles, profileHelp);
    placeRow(Layout::secondRow, compensations, compensationSettings);
    placeRow(Layout::thirdRow, outputEQ, editOutputEQ);
}

} // namespace ostrel
