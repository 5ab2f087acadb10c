/*
 * Finds the usable screen rectangle for a window by trying three sources in turn, each asked only
 * when the one before it fails.
 */
#include "controls/work_area.h"

namespace tessolan {

namespace {

TRect ToRect(const RECT& area)
{
    return {area.left, area.top, area.right, area.bottom};
}

} // namespace

TRect ReadWorkArea(HWND window)
{
    MONITORINFO monitor{};
    // GetMonitorInfoA needs cbSize set beforehand to know which structure it fills.
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return ToRect(monitor.rcWork);
    RECT area{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        return ToRect(area);
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace tessolan
