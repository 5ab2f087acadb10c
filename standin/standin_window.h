#pragma once

#include <windows.h>

#include <chrono>

#include "standin/standin_layout.h"
#include "standin/standin_machine.h"
#include "standin/standin_options.h"
#include "standin/standin_session.h"

namespace tessolan {

// The game's top-level window, the stand-in machine's host on the system: its timers are the
// window's, it paints the machine's picture and repaints before a key message returns, and
// it carries out the faults the machine asks for: the hang, the minimised window and the
// sudden end.
//
// The window is not destroyed at exit but left to the system: under Wine a process that
// destroys its window first takes two seconds longer to end.
class TStandinWindow final : private IStandinHost {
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

    void SetTimer(TStandinTimer timer, std::chrono::nanoseconds interval) override;
    void KillTimer(TStandinTimer timer) override;
    void Minimise() override;
    void Restore() override;
    void Close() override;
    void Repaint() override;
    void GameOver() override;

    void KeyDown(WPARAM key);
    void Paint(HDC dc) const;
    void PaintScore(HDC dc) const;
    void PaintPauseCaption(HDC dc) const;

    const TStandinOptions& FOptions;
    TStandinSession& FSession;
    TStandinLayout FLayout;
    TStandinMachine FMachine;
    HWND FWindow = nullptr;
};

} // namespace tessolan
