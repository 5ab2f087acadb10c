#pragma once

#include <windows.h>

#include "base/geometry.h"

namespace tessolan {

// The part of the monitor nearest to the window (the one it overlaps most) not covered by
// the taskbar and similar bars, read afresh, so a window on a second monitor is kept on it.
// Where the system cannot tell, the primary display's work area, or its whole screen.
TRect ReadWorkArea(HWND window);

} // namespace tessolan
