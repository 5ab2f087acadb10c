#pragma once

#include <windows.h>

#include "base/geometry.h"
#include "base/mouse.h"

namespace tessolan {

// The pointer position of a mouse message, signed: while the mouse is captured it lies
// left of or above the window as often as not.
TPoint MousePosition(LPARAM lParam);

// The modifier keys and mouse buttons of a mouse message's key flags; Alt is read from
// the keyboard state, which the flags do not carry.
TShiftState ShiftStateOf(WPARAM keyFlags, bool doubleClick);

bool IsDoubleClick(UINT msg);

} // namespace tessolan
