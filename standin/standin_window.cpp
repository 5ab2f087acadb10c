/*
 * Shows the session's game in a Win32 window and turns its messages into calls on the machine,
 * which calls back through the host methods to set timers, repaint, minimise or end the process.
 * Create ties the window to this object and opens the machine, and Run then handles messages until
 * a quit message arrives. Painting only reads the session, so it can happen at any moment between
 * two game steps.
 */
#include "standin/standin_window.h"

#include <string>

#include "gamelink/game_window_class.h"
#include "standin/standin_picture.h"
#include "win32/gdi_handles.h"

namespace tessolan {

namespace {

constexpr COLORREF TextColor = RGB(220, 220, 230);

// The window's timer ids are the machine's timers counted from 1.
UINT_PTR TimerId(TStandinTimer timer)
{
    return static_cast<UINT_PTR>(timer) + 1;
}

void Fill(HDC dc, const TRect& rect, std::uint32_t rrggbb)
{
    const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    SetBkColor(dc, ScreenColor(rrggbb));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

} // namespace

// Options and session are kept by reference, so both must outlive the window.
TStandinWindow::TStandinWindow(const TStandinOptions& options, TStandinSession& session)
    : FOptions(options),
      FSession(session),
      FLayout(LayOut(options)),
      FMachine(options, session, *this)
{
}

bool TStandinWindow::Create(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.lpszClassName = GameWindowClass;
    // Registration fails when the class already exists in this process, so a second Create returns
    // false here.
    if (RegisterClassExA(&windowClass) == 0)
        return false;

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The layout gives the size of the client area, and the caption and frame are added around it.
    // The adjusted left and top can be negative, which is why the differences are passed on as
    // width and height.
    RECT bounds{0, 0, FLayout.ClientWidth, FLayout.ClientHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, 0);
    FWindow = CreateWindowExA(0, GameWindowClass, "Vorlax 2000 stand-in", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, instance, this);
    if (FWindow == nullptr)
        return false;
    ShowWindow(FWindow, SW_SHOW);
    SetForegroundWindow(FWindow);
    UpdateWindow(FWindow);
    // Opened last, since the machine's calls back into the host need a valid FWindow.
    FMachine.Open(std::chrono::milliseconds(FOptions.StartDelayMs));
    return true;
}

void TStandinWindow::Run()
{
    MSG message;
    // GetMessage returns 0 for the quit message and -1 on an error, and either ends the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
}

LRESULT CALLBACK TStandinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CreateWindowEx has not returned yet when this message arrives, so the handle is stored here
    // for the messages that follow during creation. The object itself comes in as the last
    // argument of that call. A message that arrives even earlier finds no pointer and gets the
    // default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* self = static_cast<TStandinWindow*>(create->lpCreateParams);
        self->FWindow = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TStandinWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    // The last message a window gets: the stored pointer is cleared, while the local copy still
    // serves this one call.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT TStandinWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_TIMER:
        // An id outside the machine's timers is dropped here, before it could be cast to a timer
        // that does not exist.
        if (wParam >= TimerId(TStandinTimer::Gravity) && wParam < TimerId(TStandinTimer::Count))
            FMachine.Tick(static_cast<TStandinTimer>(wParam - TimerId(TStandinTimer::Gravity)));
        return 0;
    // Claims the background is erased; Paint covers the whole client area, and erasing first would
    // make it flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const TPaintDC dc(FWindow);
        Paint(dc.Get());
        return 0;
    }
    case WM_CLOSE:
        // Quits with the window still open, which ends the process quickest.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(FWindow, message, wParam, lParam);
    }
}

void TStandinWindow::KeyDown(WPARAM key)
{
    // The code is cut to eight bits below, so without this check 0x125 would be taken for 0x25.
    if (key > 0xFF)
        return;
    const auto code = static_cast<std::uint8_t>(key);
    // Asleep before the key is taken, as a busy game would be.
    if (const std::chrono::milliseconds hang = FMachine.HangBefore(code); hang.count() > 0)
        Sleep(static_cast<DWORD>(hang.count()));
    FMachine.KeyDown(code);
}

void TStandinWindow::SetTimer(TStandinTimer timer, std::chrono::nanoseconds interval)
{
    // The system takes whole milliseconds, and rounding up keeps a timer from being set shorter
    // than asked: 16,666,667 ns becomes 17 ms, and 0.4 ms becomes 1 rather than 0.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(interval);
    ::SetTimer(FWindow, TimerId(timer), static_cast<UINT>(ms.count()), nullptr);
}

void TStandinWindow::KillTimer(TStandinTimer timer)
{
    ::KillTimer(FWindow, TimerId(timer));
}

// ShowWindow sends its messages to this same thread, so HandleMessage can be entered again before
// this call returns.
void TStandinWindow::Minimise()
{
    ShowWindow(FWindow, SW_MINIMIZE);
}

void TStandinWindow::Restore()
{
    ShowWindow(FWindow, SW_RESTORE);
}

// ExitProcess does not return, so no destructor further up the stack runs.
void TStandinWindow::Close()
{
    // Ends with the window left to the system.
    ExitProcess(0);
}

void TStandinWindow::GameOver()
{
    // Without exit-at-end the window stays open and the message loop goes on after the game is
    // over.
    if (FOptions.ExitAtEnd)
        PostQuitMessage(0);
}

void TStandinWindow::Repaint()
{
    // RDW_UPDATENOW has WM_PAINT handled before the call returns, instead of leaving it until the
    // queue is empty.
    RedrawWindow(FWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Under Wine the drawing reaches the screen only when the thread next waits; a
    // zero-timeout wait and one read of the screen make it visible before a sender's
    // SendMessage returns.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    POINT corner{FLayout.Board.Left, FLayout.Board.Top};
    ClientToScreen(FWindow, &corner);
    const TWindowDC screen(nullptr);
    GetPixel(screen.Get(), corner.x, corner.y);
}

void TStandinWindow::Paint(HDC dc) const
{
    // Drawn off-screen and copied in one piece, so a reader never sees half a picture.
    const TMemoryDC buffer(dc);
    const TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, FLayout.ClientWidth, FLayout.ClientHeight));
    // Destructors run in reverse order, so the selection ends before the bitmap is deleted, and
    // the bitmap goes before its device context. GDI does not delete a bitmap that is still
    // selected.
    const TSelection selected(buffer.Get(), bitmap.Get());

    // Filled in list order, so a later area covers an earlier one where they overlap.
    for (const TPaint& paint : DescribePicture(FLayout, FOptions, FSession.Game(), FSession.Paused()))
        Fill(buffer.Get(), paint.Area, paint.Color);
    if (FSession.Paused())
        PaintPauseCaption(buffer.Get());
    else
        PaintScore(buffer.Get());
    BitBlt(dc, 0, 0, FLayout.ClientWidth, FLayout.ClientHeight, buffer.Get(), 0, 0, SRCCOPY);
}

void TStandinWindow::PaintScore(HDC dc) const
{
    const TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // With a text height of 13 and no external leading, lines are 15 pixels apart and the third
    // starts 30 below TextTop.
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 2;

    const TGame& game = FSession.Game();
    const std::string lines[] = {
        "Pieces: " + std::to_string(game.PiecesPlaced()),
        "Lines: " + std::to_string(game.Lines()),
        FSession.Ended() ? "Game over" : "",
    };
    int y = FLayout.TextTop;
    for (const std::string& line : lines) {
        TextOutA(dc, FLayout.TextLeft, y, line.c_str(), static_cast<int>(line.size()));
        y += lineHeight;
    }
}

void TStandinWindow::PaintPauseCaption(HDC dc) const
{
    const TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor);
    RECT client{0, 0, FLayout.ClientWidth, FLayout.ClientHeight};
    // DT_VCENTER works only together with DT_SINGLELINE; the -1 makes the call measure the text
    // itself.
    DrawTextA(dc, "Paused", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace tessolan
