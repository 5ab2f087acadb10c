#include "app/running_instance.h"

#include <windows.h>

#include "controls/win_control.h"
#include "ui/main_form.h"

namespace tessolan {

namespace {

// A double click starts both copies within milliseconds: the first may still be making its
// window when the second looks.
constexpr ULONGLONG WindowWaitMs = 5000;
constexpr DWORD WindowPollMs = 50;

HWND WaitForMainWindow()
{
    const ULONGLONG deadline = GetTickCount64() + WindowWaitMs;
    for (;;) {
        // The class keeps out consoles and message boxes, the exact title the About box.
        if (HWND window = FindWindowA(OwnWindowClass, MainFormCaption))
            return window;
        if (GetTickCount64() >= deadline)
            return nullptr;
        Sleep(WindowPollMs);
    }
}

} // namespace

void BringRunningInstanceToFront()
{
    const HWND window = WaitForMainWindow();
    if (window == nullptr)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    // Wine activates the window without raising it where no window manager does.
    BringWindowToTop(window);
}

} // namespace tessolan
