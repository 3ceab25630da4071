/*
 * Opens and closes a hosted plug-in's editor five times on a virtual display with a real window
 * manager, while audio plays, and then checks that the sound is still right. The fixture starts
 * the display, the window manager and its own X connection, and lets a test begin once the manager
 * has announced itself. The test judges each editor by what the X server holds, its mapped windows
 * and the colours in a capture, as well as by the size that JUCE reports.
 */
#include "tests/host/AudioThread.h"
#include "tests/host/Playing.h"
#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/ui/driver/Screen.h"

#include <gmock/gmock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <set>

namespace ostrel::test
{
namespace
{

/** A connection of the test's own to the display, to see what is on it as the window system does. */
class DisplayView
{
public:
    // A null name makes Xlib read the DISPLAY variable, so the server must be up before this runs.
    // If the constructor throws, the destructor does not run, and XCloseDisplay gets no null
    // pointer.
    DisplayView() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            throw std::runtime_error("No display");
    }

    ~DisplayView() { XCloseDisplay(display); }

    DisplayView(const DisplayView&) = delete;
    DisplayView& operator=(const DisplayView&) = delete;

    /** Whether a window manager has said that it runs. */
    bool hasWindowManager() const
    {
        const auto check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type{};
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Reads one item at most. A property that is absent or of another type than WINDOW leaves
        // the count at 0.
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &remaining, &data);
        XFree(data);
        return count == 1;
    }

    /** How many windows below this one are mapped, at any depth. */
    int countViewableDescendants(Window window) const
    {
        Window root{}, parent{};
        Window* children = nullptr;
        unsigned int count = 0;
        int viewable = 0;

        if (XQueryTree(display, window, &root, &parent, &children, &count) != 0)
        {
            // An unmapped child is passed over with all that lies below it, since nothing in there
            // can be viewable. A mapped child that holds one mapped child counts 2.
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                    viewable += 1 + countViewableDescendants(children[i]);
            }
            XFree(children);
        }

        return viewable;
    }

    /** What the window shows, with what lies in it, as the screen has it. */
    juce::Image capture(Window window) const
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        XImage* pixels = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                   static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        // An invalid image has no width or height, so countColours gives 0 for it and the test
        // goes on polling.
        if (pixels == nullptr)
            return {};

        juce::Image image(juce::Image::RGB, attributes.width, attributes.height, false);
        // The top byte is set to make each pixel opaque: 0x00336699 becomes 0xff336699. Red, green
        // and blue are taken to lie as in JUCE's ARGB.
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                image.setPixelAt(x, y, juce::Colour(static_cast<juce::uint32>(XGetPixel(pixels, x, y)) | 0xff000000));

        XDestroyImage(pixels);
        return image;
    }

private:
    Display* display;
};

// A window of one flat colour gives 1, so a high count shows that something was really painted.
size_t countColours(const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            colours.insert(image.getPixelAt(x, y).getARGB());
    return colours.size();
}

// A hosted editor lives in a window of the host's, which a window manager places. Openbox comes with the slow tests.
class SlowHostedEditor : public testing::Test
{
protected:
    SlowHostedEditor()
    {
        installTestContent();
        if (!waitUntil([this] { return view.hasWindowManager(); }))
            throw std::runtime_error("Openbox did not start: " + windowManager.getOutput().toStdString());
    }

    // The order matters: the window manager and the view connect to the display, so it is built
    // before them and destroyed after them.
    VirtualDisplay display;
    Process windowManager{{"openbox", "--sm-disable"}};
    DisplayView view;
    PluginHost host;
};

TEST_F(SlowHostedEditor, OpensAndClosesWhileThePlugInPlays)
{
    const auto plugin = host.createInstance();
    prepare(*plugin, 48000.0);
    playUntilSteady(*plugin);

    {
        const AudioThread audio(*plugin);

        for (int round = 0; round < 5; ++round)
        {
            SCOPED_TRACE(round);
            // The editor dies at the end of each round. Otherwise createEditorIfNeeded would
            // return the one still open, and nothing would be opened anew.
            const std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
            ASSERT_NE(editor, nullptr);
            editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible(true);

            // The plug-in's own window goes into the host's, which takes its size, and then paints.
            const auto window = reinterpret_cast<Window>(editor->getWindowHandle());
            juce::Image shown;
            EXPECT_TRUE(pumpUntil(
                [&]
                {
                    shown = view.capture(window);
                    return editor->getWidth() > 400 && editor->getHeight() > 300
                           && view.countViewableDescendants(window) >= 2 && countColours(shown) > 50;
                }))
                << editor->getWidth() << " by " << editor->getHeight() << ", " << countColours(shown) << " colours, "
                << view.countViewableDescendants(window) << " windows";

            if (round == 0)
                saveScreenshot(shown, "hosted-editor.png");
        }

        // Without a minimum of blocks, a count of no bad samples could also mean that hardly
        // anything was played.
        EXPECT_TRUE(pumpUntil([&] { return audio.getBlocksPlayed() > 100; }));
        EXPECT_EQ(audio.getBadSamples(), 0);
    }

    playUntilSteady(*plugin);
    const auto noise = makeNoise(2, 6000);
    EXPECT_LT(getErrorDb(play(*plugin, noise), computeOutput(noise, {})), -80.0);
}

} // namespace
} // namespace ostrel::test
