// Closes the top-level window at a point of the screen as its user would with its close box:
// posts it WM_CLOSE. For the GUI tests, which find windows by X id and cannot send that.
// Usage: close-window.exe X Y
#include <windows.h>

#include <cstdio>
#include <optional>

#include "base/number_text.h"

int main(int argc, char* argv[])
{
    using namespace tessolan;

    constexpr int BadUsageExitCode = 2;
    const std::optional<int> x = argc == 3 ? ParseSignedDigits<int>(argv[1]) : std::nullopt;
    const std::optional<int> y = argc == 3 ? ParseSignedDigits<int>(argv[2]) : std::nullopt;
    if (!x || !y) {
        std::fprintf(stderr, "usage: close-window X Y (screen coordinates, whole numbers)\n");
        return BadUsageExitCode;
    }
    const HWND under = WindowFromPoint(POINT{*x, *y});
    const HWND window = under != nullptr ? GetAncestor(under, GA_ROOT) : nullptr;
    if (window == nullptr || PostMessageA(window, WM_CLOSE, 0, 0) == FALSE) {
        std::fprintf(stderr, "close-window: no window to close at (%d, %d)\n", *x, *y);
        return 1;
    }
    return 0;
}
