// Another program's window for the GUI tests to lay over the game: a plain grey window at a
// given place on the screen, shown until it is clicked, or for MS milliseconds at most.
// Usage: covering-window.exe LEFT TOP WIDTH HEIGHT MS
#include <windows.h>

#include <array>
#include <cstdio>
#include <optional>

#include "base/number_text.h"
#include "win32/system_handles.h"

namespace {

constexpr int BadUsageExitCode = 2;
constexpr const char* WindowClass = "TessolanCoveringWindow";
constexpr UINT_PTR CloseTimer = 1;

struct TArgument {
    const char* Name;
    bool MayBeNegative;
};

// LEFT and TOP are screen coordinates; the others must be positive.
constexpr std::array<TArgument, 5> Arguments{
    {{"LEFT", true}, {"TOP", true}, {"WIDTH", false}, {"HEIGHT", false}, {"MS", false}}};

LRESULT CALLBACK CoveringWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_TIMER && wParam == CloseTimer) || message == WM_LBUTTONDOWN) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace tessolan;

    if (argc != static_cast<int>(Arguments.size()) + 1) {
        std::fprintf(stderr, "usage: covering-window LEFT TOP WIDTH HEIGHT MS\n");
        return BadUsageExitCode;
    }
    std::array<int, Arguments.size()> values{};
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const TArgument& argument = Arguments[i];
        const std::optional<int> value =
            argument.MayBeNegative ? ParseSignedDigits<int>(argv[i + 1]) : ParseDigits<int>(argv[i + 1]);
        if (!value || (!argument.MayBeNegative && *value == 0)) {
            std::fprintf(stderr, "covering-window: %s must be a %s, not \"%s\"\n", argument.Name,
                         argument.MayBeNegative ? "whole number" : "positive whole number", argv[i + 1]);
            return BadUsageExitCode;
        }
        values[i] = *value;
    }
    const auto [left, top, width, height, milliseconds] = values;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CoveringWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = WindowClass;
    RegisterClassA(&windowClass);
    const TOwnedWindow window(CreateWindowExA(0, WindowClass, "Covering window", WS_POPUP | WS_VISIBLE, left, top,
                                              width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    if (window.Get() == nullptr) {
        std::fprintf(stderr, "covering-window: the window could not be made\n");
        return 1;
    }
    SetTimer(window.Get(), CloseTimer, static_cast<UINT>(milliseconds), nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
