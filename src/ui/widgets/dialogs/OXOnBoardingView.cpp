/*
 * Pages through a fixed table of pictures, moving one shared button bar to the spot each picture
 * leaves free. The buttons call `showPage`, which alone sets the current page, picture and button
 * visibility, or they hide the view. Hiding does not reset the page; `show` does that.
 */
#include "ui/widgets/dialogs/OXOnBoardingView.h"

namespace ostrel
{
namespace
{
struct OnboardingPage
{
    const char* imageName;

    /** Where the picture leaves room for the buttons. */
    juce::Point<int> barCentre;
};

// The index is the page number, and `lastPage` follows from the size, so a new entry needs no
// other change here.
constexpr std::array<OnboardingPage, 8> pages{{
    {"Image_1_png", {121, 347}},
    {"Image_2_png", {208, 283}},
    {"Image_3_png", {208, 326}},
    {"Image_4_png", {208, 326}},
    {"Image_5_png", {208, 347}},
    {"Image_6_png", {208, 366}},
    {"Image_7_png", {208, 415}},
    {"Image_8_png", {678, 310}},
}};

constexpr int lastPage = static_cast<int>(pages.size()) - 1;

constexpr int buttonWidth = 62;
constexpr int buttonHeight = 32;
// Slots 0, 1 and 2 start at x = 2, 89 and 176, which makes the bar 240 x 36.
constexpr int buttonPitch = buttonWidth + 25;
constexpr int barMargin = 2;
} // namespace

OXOnBoardingView::OXOnBoardingView(const MRImagesContainer& imageStore)
    : images(imageStore), backButton(ControlTag::none, images.getImage("Onboarding_btn1_svg"), 6),
      nextButton(ControlTag::none, images.getImage("Onboarding_btn2_svg"), 6),
      finishButton(ControlTag::none, images.getImage("Onboarding_btn2_svg"), 6),
      skipButton(ControlTag::none, images.getImage("Onboarding_btn3_svg"), 6)
{
    setTitle("Guided tour");
    setExplicitFocusOrder(1);

    const auto addButton = [this](OXButton& button, const juce::String& text, int slot, std::function<void()> action)
    {
        button.setTexts(text);
        button.setBounds(barMargin + slot * buttonPitch, barMargin, buttonWidth, buttonHeight);
        button.onClick = std::move(action);
        buttonBar.addAndMakeVisible(button);
    };
    addButton(backButton, "Back", 0, [this] { showPage(currentPage - 1); });
    addButton(nextButton, "Next", 1, [this] { showPage(currentPage + 1); });
    // Shares slot 1 with Next. Both are visible after construction, and `showPage` leaves one of
    // them, so it has to run before the view is seen.
    addButton(finishButton, "Finish", 1, [this] { setVisible(false); });
    addButton(skipButton, "Skip", 2, [this] { setVisible(false); });

    backButton.setTextColour(Palette::accent);
    nextButton.setTextColour(juce::Colours::black);
    finishButton.setTextColour(juce::Colours::black);

    buttonBar.setSize(skipButton.getRight() + barMargin, skipButton.getBottom() + barMargin);
    addAndMakeVisible(buttonBar);
}

void OXOnBoardingView::show()
{
    // Set before the view appears, or a tour skipped at page 3 would open there again.
    // `onPageShown` therefore runs before `setVisible`.
    showPage(0);
    setVisible(true);
    toFront(false);
}

void OXOnBoardingView::showPage(int page)
{
    // Guards the table lookups below, as callers may pass any number.
    if (page < 0 || page > lastPage)
        return;

    currentPage = page;
    // Centre (121, 347) puts the top left corner of the bar at (1, 329).
    buttonBar.setCentrePosition(pages[page].barCentre);
    setBackgroundImage(images.getImage(pages[page].imageName));

    backButton.setVisible(page != 0);
    finishButton.setVisible(page == lastPage);
    nextButton.setVisible(page != lastPage);
    skipButton.setVisible(page != lastPage);

    // Called last, so that the callback finds the page and its buttons complete.
    if (onPageShown)
        onPageShown(page);
}

} // namespace ostrel
