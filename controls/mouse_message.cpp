/*
 * Translates the packed parameters of Windows mouse messages into the program's own point and
 * shift state.
 */
#include "controls/mouse_message.h"

#include <windowsx.h>

namespace tessolan {

TPoint MousePosition(LPARAM lParam)
{
    // These macros keep the sign of each half: 0xFFFB gives -5, where LOWORD would give 65531.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

TShiftState ShiftStateOf(WPARAM keyFlags, bool doubleClick)
{
    TShiftState shift;
    if ((keyFlags & MK_SHIFT) != 0)
        shift.Include(TShift::ssShift);
    if ((keyFlags & MK_CONTROL) != 0)
        shift.Include(TShift::ssCtrl);
    // GetKeyState sets the high bit of its SHORT while the key is down, which makes the result
    // negative.
    if (GetKeyState(VK_MENU) < 0)
        shift.Include(TShift::ssAlt);
    if ((keyFlags & MK_LBUTTON) != 0)
        shift.Include(TShift::ssLeft);
    if ((keyFlags & MK_RBUTTON) != 0)
        shift.Include(TShift::ssRight);
    if ((keyFlags & MK_MBUTTON) != 0)
        shift.Include(TShift::ssMiddle);
    if (doubleClick)
        shift.Include(TShift::ssDouble);
    return shift;
}

bool IsDoubleClick(UINT msg)
{
    return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

} // namespace tessolan
