#pragma once

#include <windows.h>

#include <vector>

namespace tessolan {

// While a form is shown modally, the program's other top-level windows take no mouse or
// keyboard input: this disables those that are visible and enabled, and enables them
// again when it goes.
class TDisabledTaskWindows {
public:
    explicit TDisabledTaskWindows(HWND modalWindow);
    ~TDisabledTaskWindows();
    TDisabledTaskWindows(const TDisabledTaskWindows&) = delete;
    TDisabledTaskWindows& operator=(const TDisabledTaskWindows&) = delete;

private:
    std::vector<HWND> FWindows;
};

} // namespace tessolan
