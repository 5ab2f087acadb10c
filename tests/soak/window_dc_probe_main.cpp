// Shows how another process's window DCs pile up in this one under Wine: opens COUNT
// stand-in game windows one after another and does to each what Tessolan does to a game
// (GetDC, one pixel read, ReleaseDC), printing this process's GDI objects and window DCs
// after each.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gamelink/game_window_class.h"
#include "tests/e2e/process.h"
#include "tests/soak/undocumented_counts.h"

namespace {

constexpr DWORD StartTimeoutMs = 10000;
constexpr DWORD PollMs = 20;
constexpr int MaxWindows = 500;

HWND WaitForWindow(const tessolan::TProcess& game)
{
    game.WaitUntilIdle(StartTimeoutMs);
    for (DWORD waited = 0; waited < StartTimeoutMs; waited += PollMs) {
        if (const HWND window = FindWindowA(tessolan::GameWindowClass, nullptr))
            return window;
        Sleep(PollMs);
    }
    return nullptr;
}

void TouchWindow(HWND window)
{
    const HDC dc = GetDC(window);
    GetPixel(dc, 1, 1);
    ReleaseDC(window, dc);
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace tessolan;

    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count < 1 || count > MaxWindows) {
        std::fprintf(stderr, "usage: tessolan-window-dc-probe STANDIN_EXE COUNT (1 to %d)\n", MaxWindows);
        return 2;
    }
    std::string commandLine = "\"";
    commandLine.append(argv[1]).append("\"");
    for (int i = 1; i <= count; ++i) {
        const TProcess game(commandLine);
        if (!game.Started()) {
            std::fprintf(stderr, "tessolan-window-dc-probe: cannot start %s\n", argv[1]);
            return 1;
        }
        const HWND window = WaitForWindow(game);
        if (window == nullptr) {
            std::fprintf(stderr, "tessolan-window-dc-probe: window %d did not open\n", i);
            game.Terminate();
            return 1;
        }
        TouchWindow(window);
        game.Terminate();
        game.WaitForExit(StartTimeoutMs);
        const auto table = CountGdiTableEntries(GetCurrentProcess(), GetCurrentProcessId());
        if (!table) {
            std::fputs("tessolan-window-dc-probe: no GDI handle table to count\n", stderr);
            return 1;
        }
        std::printf("window=%d gdi=%lu window_dcs=%lu\n", i, table->Objects, table->WindowDCs);
        std::fflush(stdout);
    }
    return 0;
}
