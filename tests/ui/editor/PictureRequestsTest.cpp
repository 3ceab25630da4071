#include "ui/editor/common/PictureRequests.h"
#include "tests/ui/driver/Screen.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{
/** A window on the screen with two lists, each a viewport of 100 x 100 onto a column of 100 x 1000, and a view of
    100 x 50 at the top of the first, which asks for pictures as it paints. */
class PictureRequestsTest : public testing::Test
{
protected:
    PictureRequestsTest()
    {
        window.setBounds(0, 0, 200, 100);
        for (auto* list : {&first, &second})
        {
            list->setViewedComponent(new juce::Component(), true);
            list->getViewedComponent()->setSize(100, 1000);
            window.addAndMakeVisible(*list);
        }
        first.setBounds(0, 0, 100, 100);
        second.setBounds(100, 0, 100, 100);
        first.getViewedComponent()->addAndMakeVisible(view);
        view.setBounds(0, 0, 100, 50);
        window.setVisible(true);
        window.addToDesktop(0);
    }

    /** What the view's paint does. */
    void paint() { asked = requests.forPaint(); }

    bool isOnScreen() const { return asked->isOnScreen(); }

    Screen screen;
    juce::Component window;
    juce::Viewport first, second;
    juce::Component view;
    PictureRequests requests{view};
    std::shared_ptr<const DecodingRequester> asked;
};

TEST_F(PictureRequestsTest, AViewThatPaintedIsFollowedOutOfSightAndBack)
{
    paint();
    ASSERT_TRUE(isOnScreen());

    const struct
    {
        const char* step;
        std::function<void()> take;
        bool onScreen;
    } steps[] = {
        {"scrolled past", [this] { first.setViewPosition(0, 500); }, false},
        {"scrolled back", [this] { first.setViewPosition(0, 40); }, true},
        {"its list hidden", [this] { first.setVisible(false); }, false},
        {"its list shown", [this] { first.setVisible(true); }, true},
        {"its list shrunk to nothing", [this] { first.setSize(100, 0); }, false},
        {"its list grown again", [this] { first.setSize(100, 100); }, true},
        {"itself hidden", [this] { view.setVisible(false); }, false},
        {"itself shown", [this] { view.setVisible(true); }, true},
    };

    for (const auto& [step, take, onScreen] : steps)
    {
        take();
        EXPECT_EQ(isOnScreen(), onScreen) << step;
    }
}

TEST_F(PictureRequestsTest, AViewMovedElsewhereIsFollowedThereAndNotWhereItWas)
{
    paint();
    second.getViewedComponent()->addAndMakeVisible(view);
    EXPECT_TRUE(isOnScreen());

    // The list that it left no longer tells anything of it.
    first.setViewPosition(0, 500);
    EXPECT_TRUE(isOnScreen());

    second.setViewPosition(0, 500);
    EXPECT_FALSE(isOnScreen());
    second.setViewPosition(0, 0);
    EXPECT_TRUE(isOnScreen());

    // A parent that goes leaves the view in no window; what is left of the chain is followed still.
    second.setViewedComponent(nullptr);
    EXPECT_FALSE(isOnScreen());
    paint();
    view.setBounds(0, 10, 100, 50);
    EXPECT_FALSE(isOnScreen());
}

TEST_F(PictureRequestsTest, AViewWhoseWindowLeftTheScreenIsOffItAtItsNextMove)
{
    paint();
    window.removeFromDesktop();
    first.setViewPosition(0, 10);
    EXPECT_FALSE(isOnScreen());

    window.addToDesktop(0);
    first.setViewPosition(0, 0);
    EXPECT_TRUE(isOnScreen());
}
} // namespace
} // namespace ostrel::test
