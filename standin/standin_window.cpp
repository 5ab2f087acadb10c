#include "standin/standin_window.h"

#include <string>

#include "gamelink/game_window_class.h"
#include "standin/standin_palette.h"
#include "win32/gdi_handles.h"

namespace tessolan {

namespace {

constexpr UINT_PTR GravityTimerId = 1;
constexpr UINT_PTR StartTimerId = 2;
constexpr UINT_PTR RestoreTimerId = 3;
constexpr UINT_PTR ResumeTimerId = 4;
constexpr COLORREF TextColor = RGB(220, 220, 230);

COLORREF ToColorRef(std::uint32_t rrggbb)
{
    return RGB((rrggbb >> 16) & 0xFFu, (rrggbb >> 8) & 0xFFu, rrggbb & 0xFFu);
}

void Fill(HDC dc, const TRect& rect, COLORREF color)
{
    const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // ExtTextOut with an opaque rectangle fills without creating a brush.
    SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// A block with one-pixel lighter top and left edges and darker bottom and right edges,
// drawn only where the cell is large enough to keep its centre on the face.
void FillBlock(HDC dc, const TRect& cell, const TCellColors& colors)
{
    Fill(dc, cell, ToColorRef(colors.Face));
    if (cell.Right - cell.Left < 3 || cell.Bottom - cell.Top < 3)
        return;
    Fill(dc, {cell.Left, cell.Top, cell.Right, cell.Top + 1}, ToColorRef(colors.Light));
    Fill(dc, {cell.Left, cell.Top, cell.Left + 1, cell.Bottom}, ToColorRef(colors.Light));
    Fill(dc, {cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom}, ToColorRef(colors.Dark));
    Fill(dc, {cell.Right - 1, cell.Top, cell.Right, cell.Bottom}, ToColorRef(colors.Dark));
}

} // namespace

TStandinWindow::TStandinWindow(const TStandinOptions& options, TStandinSession& session)
    : FOptions(options),
      FSession(session),
      FLayout(LayOut(options))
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
    if (RegisterClassExA(&windowClass) == 0)
        return false;

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT bounds{0, 0, FLayout.ClientWidth, FLayout.ClientHeight};
    AdjustWindowRectEx(&bounds, style, FALSE, 0);
    FWindow = CreateWindowExA(0, GameWindowClass, "Vorlax 2000 stand-in", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, instance, this);
    if (FWindow == nullptr)
        return false;
    ShowWindow(FWindow, SW_SHOW);
    SetForegroundWindow(FWindow);
    UpdateWindow(FWindow);
    if (FOptions.StartDelayMs > 0) {
        SetTimer(FWindow, StartTimerId, static_cast<UINT>(FOptions.StartDelayMs), nullptr);
        Changed(false);
    } else {
        StartGame();
    }
    return true;
}

void TStandinWindow::Run()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
}

LRESULT CALLBACK TStandinWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* self = static_cast<TStandinWindow*>(create->lpCreateParams);
        self->FWindow = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TStandinWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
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
        if (wParam == GravityTimerId)
            GravityTimer();
        else if (wParam == StartTimerId)
            StartGame();
        else if (wParam == RestoreTimerId)
            Restore();
        else if (wParam == ResumeTimerId)
            Resume();
        return 0;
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
    if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN)
        return;
    const auto arrow = static_cast<std::uint8_t>(key);
    // Asleep before the key is taken, as a busy game would be.
    if (const int hangMs = FSession.HangBefore(arrow); hangMs > 0) {
        Sleep(static_cast<DWORD>(hangMs));
        FSession.Awake();
    }
    Changed(FSession.Key(arrow));
}

void TStandinWindow::StartGame()
{
    KillTimer(FWindow, StartTimerId);
    const bool started = FSession.Start();
    if (started && FOptions.GravityClock == TGravityClock::Steady)
        ArmGravity();
    Changed(started);
}

void TStandinWindow::GravityTimer()
{
    Changed(FSession.Gravity());
}

void TStandinWindow::Changed(bool newPiece)
{
    if (newPiece) {
        if (FOptions.GravityClock == TGravityClock::Piece)
            ArmGravity();
        StartFaults();
    }
    Repaint();
    if (FEnded || !FSession.Ended())
        return;
    FEnded = true;
    KillTimer(FWindow, GravityTimerId);
    // The summary is written as soon as the game ends, so a watcher of the log knows.
    FSession.Finish();
    if (FOptions.ExitAtEnd)
        PostQuitMessage(0);
}

void TStandinWindow::ArmGravity()
{
    // Setting the timer again restarts its interval: with the piece clock every new piece gets
    // a full one, with the steady clock only the first piece and the one a pause held.
    if (FOptions.GravityMs > 0)
        SetTimer(FWindow, GravityTimerId, static_cast<UINT>(FOptions.GravityMs), nullptr);
}

void TStandinWindow::StartFaults()
{
    const TAppearanceFaults due = FSession.FaultsOnAppearance();
    if (due.Close) {
        FSession.Close();
        // Ends in the middle of a piece, as when its user closes it; the window is left to the system.
        ExitProcess(0);
    }
    if (due.MinimiseMs > 0) {
        ShowWindow(FWindow, SW_MINIMIZE);
        FSession.Minimised();
        SetTimer(FWindow, RestoreTimerId, static_cast<UINT>(due.MinimiseMs), nullptr);
    }
    if (due.PauseMs > 0) {
        FSession.Pause();
        KillTimer(FWindow, GravityTimerId);
        SetTimer(FWindow, ResumeTimerId, static_cast<UINT>(due.PauseMs), nullptr);
    }
}

void TStandinWindow::Restore()
{
    KillTimer(FWindow, RestoreTimerId);
    ShowWindow(FWindow, SW_RESTORE);
    Repaint();
    FSession.Restored();
}

void TStandinWindow::Resume()
{
    KillTimer(FWindow, ResumeTimerId);
    FSession.Resume();
    ArmGravity();
    Repaint();
}

void TStandinWindow::Repaint()
{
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
    const TSelection selected(buffer.Get(), bitmap.Get());

    if (FSession.Paused()) {
        PaintPauseScreen(buffer.Get());
    } else {
        Fill(buffer.Get(), {0, 0, FLayout.ClientWidth, FLayout.ClientHeight}, ToColorRef(FOptions.Background));
        if (FOptions.Frame > 0) {
            Fill(buffer.Get(), FLayout.FrameOuter, ToColorRef(FOptions.FrameColor));
            Fill(buffer.Get(), FLayout.FrameInner, ToColorRef(FOptions.Background));
        }
        PaintBoard(buffer.Get());
        PaintScore(buffer.Get());
    }
    BitBlt(dc, 0, 0, FLayout.ClientWidth, FLayout.ClientHeight, buffer.Get(), 0, 0, SRCCOPY);
}

void TStandinWindow::PaintBoard(HDC dc) const
{
    Fill(dc, FLayout.Board, ToColorRef(FOptions.EmptyColor));
    const TGame& game = FSession.Game();
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const std::uint8_t cell = game.CellAt(row, column);
            if (cell != TGame::EmptyCell)
                FillBlock(dc, FLayout.Cell(row, column), CellColors(cell));
        }
    }
}

void TStandinWindow::PaintScore(HDC dc) const
{
    const TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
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

void TStandinWindow::PaintPauseScreen(HDC dc) const
{
    // No frame and no board anywhere: a reader must see that this is not the game.
    Fill(dc, {0, 0, FLayout.ClientWidth, FLayout.ClientHeight}, ToColorRef(FOptions.PauseColor));
    const TSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColor);
    RECT client{0, 0, FLayout.ClientWidth, FLayout.ClientHeight};
    DrawTextA(dc, "Paused", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace tessolan
