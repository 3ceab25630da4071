#pragma once

#include "images/MRImagesContainer.h"
#include "ui/widgets/controls/OXButton.h"
#include "ui/widgets/panels/OXComponentWithBackground.h"

namespace ostrel
{

/** The guided tour: eight pictures laid over the editor, each with a bar of buttons to page, skip or finish.
    The store outlives the view. Message thread. */
class OXOnBoardingView : public OXComponentWithBackgroundImg
{
public:
    explicit OXOnBoardingView(const MRImagesContainer& imageStore);

    /** Starts at the first page, in front of the view's siblings, without taking the keyboard focus. */
    void show();

    /** Pages count from 0; one that does not exist is ignored. */
    void showPage(int page);

    /** Called with the number of each page that is shown. */
    std::function<void(int)> onPageShown;

private:
    const MRImagesContainer& images;
    juce::Component buttonBar;
    OXKickButton backButton, nextButton, finishButton, skipButton;
    int currentPage = 0;
};

} // namespace ostrel
