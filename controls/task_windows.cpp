/*
 * Blocks the calling thread's other windows for the lifetime of an object: the constructor
 * collects and disables them, the destructor enables the same list.
 */
#include "controls/task_windows.h"

namespace tessolan {

namespace {

struct TSearch {
    HWND ModalWindow;
    std::vector<HWND>* Found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM search)
{
    const auto* s = reinterpret_cast<const TSearch*>(search);
    // A window that is already disabled is left out, so a nested modal form does not enable what
    // an outer one disabled.
    if (window != s->ModalWindow && IsWindowVisible(window) && IsWindowEnabled(window))
        s->Found->push_back(window);
    return TRUE;
}

} // namespace

TDisabledTaskWindows::TDisabledTaskWindows(HWND modalWindow)
{
    TSearch search{modalWindow, &FWindows};
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&search));
    for (HWND window : FWindows)
        EnableWindow(window, FALSE);
}

TDisabledTaskWindows::~TDisabledTaskWindows()
{
    for (HWND window : FWindows)
        EnableWindow(window, TRUE);
}

} // namespace tessolan
