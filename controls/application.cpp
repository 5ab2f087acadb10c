/*
 * Runs the message loop that drives the forms and takes them down again at the end. Terminate only
 * asks for the end: it posts a quit request and returns, and Run leaves its loop when GetMessageA
 * takes that request from the queue.
 */
#include "controls/application.h"

#include <commctrl.h>

namespace tessolan {

TApplication::~TApplication()
{
    // Later forms are owned by the main form's window, so they go first.
    while (!FForms.empty())
        FForms.pop_back();
}

void TApplication::Initialize()
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

void TApplication::Run()
{
    if (FMainForm != nullptr)
        FMainForm->Show();
    MSG message{};
    // GetMessageA returns 0 for WM_QUIT and -1 for an error, so the loop ends on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& error)
{
    if (FShowingException)
        return;
    FShowingException = true;
    MessageBoxA(GetActiveWindow(), error.what(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
    FShowingException = false;
}

} // namespace tessolan
