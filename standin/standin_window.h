#pragma once

#include <windows.h>

#include "standin/standin_layout.h"
#include "standin/standin_options.h"
#include "standin/standin_session.h"

namespace tessolan {

// The game's top-level window: shows the session's field as the reader expects it,
// plays it with the arrow keys and gravity, and repaints before a key message returns.
// Faults asked for are carried out here: the hang, the minimised window, the pause screen
// and the sudden end.
//
// The window is not destroyed at exit but left to the system: under Wine a process that
// destroys its window first takes two seconds longer to end.
class TStandinWindow {
public:
    TStandinWindow(const TStandinOptions& options, TStandinSession& session);
    TStandinWindow(const TStandinWindow&) = delete;
    TStandinWindow& operator=(const TStandinWindow&) = delete;

    // Registers the class, creates and shows the window; false when that fails.
    bool Create(HINSTANCE instance);
    // Handles messages until the window is closed or, with exit-at-end, the game ends.
    void Run();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void KeyDown(WPARAM key);
    void GravityTimer();
    void Changed(bool newPiece);
    void StartGame();
    void ArmGravity();
    void StartFaults();
    void Restore();
    void Resume();
    void Repaint();
    void Paint(HDC dc) const;
    void PaintBoard(HDC dc) const;
    void PaintScore(HDC dc) const;
    void PaintPauseScreen(HDC dc) const;

    const TStandinOptions& FOptions;
    TStandinSession& FSession;
    TStandinLayout FLayout;
    HWND FWindow = nullptr;
    bool FEnded = false;
};

} // namespace tessolan
