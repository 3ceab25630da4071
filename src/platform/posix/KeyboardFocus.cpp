#include "platform/KeyboardFocus.h"

#include <X11/Xlib.h>

namespace ostrel::platform
{
namespace
{
/** A connection of its own to the display that DISPLAY names, for one question. One kept open would outlive the
    display in a test and end the process as it closed, or stay behind each time a host unloads the plug-in. */
class Connection
{
public:
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* const display;
};

/** The window's parent, or 0 for the root and for a window that is gone. */
Window getParent(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree(children);
    return window == root ? 0 : parent;
}

/** The window below the root that holds this one, such as the frame that a window manager put around it. */
Window findTopLevel(Display* display, Window window)
{
    const auto root = DefaultRootWindow(display);
    for (auto parent = getParent(display, window); parent != 0 && parent != root; parent = getParent(display, parent))
        window = parent;
    return window;
}

bool isWithin(Display* display, Window window, Window ancestor)
{
    while (window != 0 && window != ancestor)
        window = getParent(display, window);
    return window != 0;
}

/** Whether the pointer is on that top-level window, but not on the part of it that is `own`. */
bool isPointerOnTheRestOf(Display* display, Window topLevel, Window own)
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons) == 0
        || child != topLevel)
        return false;

    XWindowAttributes attributes{};
    Window unused = 0;
    int left = 0, top = 0;
    if (XGetWindowAttributes(display, own, &attributes) == 0
        || XTranslateCoordinates(display, own, root, 0, 0, &left, &top, &unused) == 0)
        return false;

    const auto isOnOwn =
        rootX >= left && rootY >= top && rootX < left + attributes.width && rootY < top + attributes.height;
    return !isOnOwn;
}
} // namespace

bool isFocusHeldAroundWindow(void* nativeWindow)
{
    const Connection connection;
    auto* const display = connection.display;
    const auto own = reinterpret_cast<Window>(nativeWindow);
    if (display == nullptr || own == 0)
        return false;

    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focused, &revertTo);
    if (focused == None || focused == PointerRoot || isWithin(display, focused, own))
        return false;

    const auto topLevel = findTopLevel(display, own);
    return findTopLevel(display, focused) == topLevel && !isPointerOnTheRestOf(display, topLevel, own);
}
} // namespace ostrel::platform
