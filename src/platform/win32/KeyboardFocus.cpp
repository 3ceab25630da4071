/*
 * Tells whether the focus is in the same top-level window but outside the given window and its
 * children, while the pointer is not over that outside part.
 */
#include "platform/KeyboardFocus.h"

#include <windows.h>

namespace ostrel::platform
{
bool isFocusHeldAroundWindow(void* nativeWindow)
{
    const auto own = static_cast<HWND>(nativeWindow);
    // Sees just the calling thread's windows; focus elsewhere gives null.
    const auto focused = GetFocus();
    if (own == nullptr || focused == nullptr || focused == own || IsChild(own, focused) != FALSE)
        return false;

    const auto topLevel = GetAncestor(own, GA_ROOT);
    if (GetAncestor(focused, GA_ROOT) != topLevel)
        return false;

    POINT pointer{};
    const auto underPointer = GetCursorPos(&pointer) != FALSE ? WindowFromPoint(pointer) : nullptr;
    const auto isOnTheRest = underPointer != nullptr && GetAncestor(underPointer, GA_ROOT) == topLevel
                             && underPointer != own && IsChild(own, underPointer) == FALSE;
    return !isOnTheRest;
}
} // namespace ostrel::platform
