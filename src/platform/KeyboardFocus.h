#pragma once

namespace ostrel::platform
{
/** Whether the keyboard focus lies on another window inside the same top-level window as this one and outside it, as
    on a host's own window around a plug-in's, while the pointer is on no other part of that top-level window: the
    user has not clicked the host's own controls. `nativeWindow` is the window system's handle of a window of this
    process. Message thread. */
bool isFocusHeldAroundWindow(void* nativeWindow);
} // namespace ostrel::platform
