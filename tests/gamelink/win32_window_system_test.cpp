#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <dwmapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include "base/clock.h"
#include "base/geometry.h"
#include "gamelink/win32_window_system.h"
#include "rules/keys.h"
#include "tests/base/fake_clock.h"
#include "win32/gdi_handles.h"
#include "win32/system_handles.h"

namespace tessolan {
namespace {

constexpr const char* ProbeClass = "TessolanProbeWindow";

struct TKeyMessage {
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;

    bool operator==(const TKeyMessage&) const = default;
};

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message >= WM_KEYFIRST && message <= WM_KEYLAST) {
        auto* log = reinterpret_cast<std::vector<TKeyMessage>*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        log->push_back({message, wParam, lParam});
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window of its own class that logs the keyboard messages it gets. Only a
// visible window has pixels to read; a hidden one is much quicker to destroy under Wine.
class TProbeWindow {
public:
    explicit TProbeWindow(bool visible = false)
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ProbeWindowProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = ProbeClass;
        RegisterClassA(&windowClass);
        const DWORD style = visible ? WS_POPUP | WS_VISIBLE : WS_POPUP;
        FWindow.Reset(CreateWindowExA(0, ProbeClass, "", style, 0, 0, 64, 64, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), &FKeys));
        UpdateWindow(FWindow.Get());
    }
    ~TProbeWindow()
    {
        Destroy();
        UnregisterClassA(ProbeClass, GetModuleHandleA(nullptr));
    }
    TProbeWindow(const TProbeWindow&) = delete;
    TProbeWindow& operator=(const TProbeWindow&) = delete;

    void Destroy() { FWindow.Reset(); }

    // Moves the window, shows or hides it, puts it above every other window (topmost, so that
    // no other program's window comes between) or below them all, and cuts it to the ellipse
    // inside its rectangle, as Tessolan's own is cut to a circle, or leaves it whole. One
    // window placed again and again: destroying a visible one takes Wine about two seconds.
    void Place(TBounds bounds, bool visible, bool onTop, bool round)
    {
        TGdiObject<HRGN> ellipse(round ? CreateEllipticRgn(0, 0, bounds.Width, bounds.Height) : nullptr);
        if (SetWindowRgn(FWindow.Get(), ellipse.Get(), FALSE) != 0)
            ellipse.Release();
        SetWindowPos(FWindow.Get(), onTop ? HWND_TOPMOST : HWND_BOTTOM, bounds.Left, bounds.Top, bounds.Width,
                     bounds.Height, SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }

    HWND Handle() const { return FWindow.Get(); }
    TWindowHandle Window() const { return TWindowHandle(FWindow.Get()); }
    const std::vector<TKeyMessage>& Keys() const { return FKeys; }

private:
    std::vector<TKeyMessage> FKeys;
    TOwnedWindow FWindow;
};

TEST(Win32WindowSystem, SendsOneKeyDownWithOnlyThePreviousStateBitSet)
{
    TProbeWindow probe;
    TSteadyClock clock;
    TWin32WindowSystem windowSystem(clock);

    EXPECT_TRUE(windowSystem.SendKeyDown(probe.Window(), KeyUp));

    EXPECT_EQ(probe.Keys(), (std::vector<TKeyMessage>{{WM_KEYDOWN, 0x26, 0x40000000}}));
    // A window of the same thread has handled it before the send returns.
    EXPECT_EQ(windowSystem.KeysInFlight(probe.Window()), 0);
}

TEST(Win32WindowSystem, FindsTheWindowByClassUntilItIsDestroyed)
{
    TProbeWindow probe;
    TSteadyClock clock;
    TWin32WindowSystem windowSystem(clock);
    const TWindowHandle found = windowSystem.FindTopLevelWindow(ProbeClass);
    EXPECT_EQ(found, probe.Window());

    probe.Destroy();

    EXPECT_EQ(windowSystem.FindTopLevelWindow(ProbeClass), nullptr);
    EXPECT_FALSE(windowSystem.SendKeyDown(found, KeyDown));
}

TEST(Win32WindowSystem, ReadsClientPixelsAndInvalidColourOutside)
{
    TProbeWindow probe(true);
    TSteadyClock clock;
    TWin32WindowSystem windowSystem(clock);
    const TDeviceContext dc = windowSystem.GetClientDC(probe.Window());
    ASSERT_NE(dc, nullptr);
    SetPixel(static_cast<HDC>(dc.Value()), 5, 7, RGB(10, 200, 30));

    EXPECT_EQ(windowSystem.ReadPixel(dc, 5, 7), RGB(10, 200, 30));
    EXPECT_EQ(windowSystem.ReadPixel(dc, 64, 7), InvalidColor);
    EXPECT_EQ(windowSystem.ReadPixel(dc, -1, 0), InvalidColor);
    windowSystem.ReleaseClientDC(probe.Window(), dc);
}

struct TCoverCase {
    const char* Name;
    // The other window's place, from the game window's top-left corner.
    TBounds Other;
    bool Visible;
    bool Round;
    // The other window goes below the game in Z order.
    bool Below;
    // In the game window's client coordinates; its client area is 64 x 64.
    TRect Area;
    // On Windows without composition; a composited desktop keeps every window's own pixels,
    // and under Wine a window below counts as well as one above.
    bool Covered;
};

bool DesktopComposited()
{
    BOOL composited = FALSE;
    return SUCCEEDED(DwmIsCompositionEnabled(&composited)) && composited != FALSE;
}

bool UnderWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// Where the game window of these tests goes: on the screen, whose pixels off every monitor
// are hidden, and in its bottom-right corner, away from the windows programs usually open.
TPoint QuietCorner()
{
    return {GetSystemMetrics(SM_CXSCREEN) - 160, GetSystemMetrics(SM_CYSCREEN) - 160};
}

TEST(Win32WindowSystem, CoveredByAVisibleWindowWhoseShapeMeetsTheArea)
{
    constexpr TRect WholeClient{0, 0, 64, 64};
    // A round window of 60 x 60 at (58, 58) meets the game's corner with the 6 x 6 pixels of
    // its own corner, which lie outside its ellipse.
    const TCoverCase cases[] = {
        {"a visible window over the area", {20, 20, 30, 30}, true, false, false, WholeClient, true},
        {"a hidden window over the area", {20, 20, 30, 30}, false, false, false, WholeClient, false},
        {"a window beside the area", {64, 0, 30, 30}, true, false, false, WholeClient, false},
        {"a window below the game", {20, 20, 30, 30}, true, false, true, WholeClient, false},
        {"a window over another part of the client area", {30, 30, 30, 30}, true, false, false, {0, 0, 30, 30}, false},
        {"a window over that part", {30, 30, 30, 30}, true, false, false, {0, 0, 31, 31}, true},
        {"a round window over the area", {20, 20, 60, 60}, true, true, false, WholeClient, true},
        {"a round window whose cut-away corner alone meets the area",
         {58, 58, 60, 60},
         true,
         true,
         false,
         WholeClient,
         false},
        {"a square window in that place", {58, 58, 60, 60}, true, false, false, WholeClient, true},
    };
    const TPoint Game = QuietCorner();
    const bool composited = DesktopComposited();
    const bool underWine = UnderWine();
    // Only the window over the game needs to be seen.
    TProbeWindow game;
    game.Place({Game.X, Game.Y, 64, 64}, false, true, false);
    TProbeWindow other;
    test::TFakeClock clock;
    for (const TCoverCase& c : cases) {
        other.Place({Game.X + c.Other.Left, Game.Y + c.Other.Top, c.Other.Width, c.Other.Height}, c.Visible, !c.Below,
                    c.Round);
        // One that has not seen where the window lay in the case before.
        TWin32WindowSystem windowSystem(clock);

        const bool covered = c.Covered || (underWine && c.Below);
        EXPECT_EQ(windowSystem.IsClientAreaHidden(game.Window(), c.Area), covered && !composited) << c.Name;
    }
}

// Pixels off every monitor are not shown, whatever lies over them or not.
TEST(Win32WindowSystem, AnAreaPartlyOffEveryMonitorIsHidden)
{
    const int right = GetSystemMetrics(SM_CXSCREEN);
    TProbeWindow game;
    game.Place({right - 32, QuietCorner().Y, 64, 64}, false, true, false);
    test::TFakeClock clock;
    TWin32WindowSystem windowSystem(clock);

    EXPECT_TRUE(windowSystem.IsClientAreaHidden(game.Window(), {0, 0, 64, 64}));
    EXPECT_TRUE(windowSystem.IsClientAreaHidden(game.Window(), {31, 0, 33, 64}));
    EXPECT_FALSE(windowSystem.IsClientAreaHidden(game.Window(), {0, 0, 32, 64}));
}

// A window that leaves the area leaves its picture there until the game has repainted it:
// the area counts as hidden for the game's repaint time after the window was seen to go,
// hidden, minimised, moved away or destroyed. Without a window manager Wine leaves a hidden
// window on the screen for about 2 s while the window list says at once that it is hidden
// (docs/wine.md): there a hidden or minimised window covers the area for a while longer.
TEST(Win32WindowSystem, AWindowThatLeavesTheAreaCoversItUntilTheGameHasRepainted)
{
    constexpr TRect WholeClient{0, 0, 64, 64};
    const TPoint Game = QuietCorner();
    const TBounds over{Game.X + 20, Game.Y + 20, 30, 30};
    const bool underWine = UnderWine();
    TProbeWindow game;
    game.Place({Game.X, Game.Y, 64, 64}, false, true, false);
    TProbeWindow other(true);
    test::TFakeClock clock;
    TWin32WindowSystem windowSystem(clock);
    const auto covered = [&] { return windowSystem.IsClientAreaHidden(game.Window(), WholeClient); };
    const auto showOver = [&] {
        ShowWindow(other.Handle(), SW_RESTORE);
        other.Place(over, true, true, false);
        clock.Time += TWin32WindowSystem::WineHideLag;
        return covered();
    };
    // Covered just after leaving, and up to a moment before the repaint time is over.
    const auto coveredUntilRepainted = [&](const char* how) {
        EXPECT_TRUE(covered()) << how;
        clock.Time += TWin32WindowSystem::GameRepaintTime - std::chrono::milliseconds(1);
        EXPECT_TRUE(covered()) << how << ", a moment before the game's repaint time";
        clock.Time += std::chrono::milliseconds(1);
    };

    if (DesktopComposited())
        GTEST_SKIP() << "a composited desktop keeps every window's own pixels";
    ASSERT_TRUE(showOver());
    other.Place(over, false, true, false);
    coveredUntilRepainted("hidden");
    EXPECT_EQ(covered(), underWine) << "hidden for the game's repaint time";
    clock.Time += TWin32WindowSystem::WineHideLag - TWin32WindowSystem::GameRepaintTime - std::chrono::milliseconds(1);
    EXPECT_EQ(covered(), underWine) << "hidden for a moment less than Wine's lag";
    clock.Time += std::chrono::milliseconds(1);
    EXPECT_FALSE(covered()) << "hidden for Wine's lag";

    ASSERT_TRUE(showOver());
    ShowWindow(other.Handle(), SW_MINIMIZE);
    coveredUntilRepainted("minimised");
    EXPECT_EQ(covered(), underWine) << "minimised for the game's repaint time";

    ASSERT_TRUE(showOver());
    other.Place({Game.X + 100, Game.Y, 30, 30}, true, true, false);
    coveredUntilRepainted("moved away");
    EXPECT_FALSE(covered()) << "moved away for the game's repaint time";

    // Only where it has been: the part of the client area it never met stays free, while it
    // lies over the rest and once it has left.
    constexpr TRect NeverMet{0, 0, 20, 20};
    ASSERT_TRUE(showOver());
    EXPECT_FALSE(windowSystem.IsClientAreaHidden(game.Window(), NeverMet)) << "while it lies over the rest";
    other.Place({Game.X + 100, Game.Y, 30, 30}, true, true, false);
    EXPECT_FALSE(windowSystem.IsClientAreaHidden(game.Window(), NeverMet)) << "just after it left";
    EXPECT_TRUE(covered()) << "where it was, just after it left";
    clock.Time += TWin32WindowSystem::GameRepaintTime;

    // Hidden first: destroying a visible window takes Wine about two seconds.
    ASSERT_TRUE(showOver());
    other.Place(over, false, true, false);
    EXPECT_TRUE(covered()) << "hidden";
    other.Destroy();
    coveredUntilRepainted("destroyed");
    EXPECT_FALSE(covered()) << "destroyed for the game's repaint time";
}

// A game that does not answer must not hold up the sender: the keys wait for it in order,
// counted in flight until it has handled them, and a wait for them ends at its bound.
TEST(Win32WindowSystem, QueuesKeysForAWindowWhoseThreadDoesNotAnswerAndCountsThemUntilHandled)
{
    std::promise<HWND> created;
    std::promise<void> release;
    std::vector<TKeyMessage> received;
    std::thread game([&created, &received, released = release.get_future()] {
        TProbeWindow probe;
        created.set_value(probe.Handle());
        // Bounded, so that a send that waits for the game fails this test instead of hanging it.
        released.wait_for(std::chrono::seconds(10));
        // Sent messages are handled inside the message calls; GetMessage would go on
        // waiting for a posted one.
        for (int wait = 0; probe.Keys().size() < 3 && wait < 1000; ++wait) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        received = probe.Keys();
    });
    TSteadyClock clock;
    TWin32WindowSystem windowSystem(clock);
    const TWindowHandle window(created.get_future().get());

    for (const std::uint8_t key : {KeyUp, KeyLeft, KeyDown})
        EXPECT_TRUE(windowSystem.SendKeyDown(window, key));
    const int inFlightWhileHung = windowSystem.WaitForKeys(window, 20);
    const std::optional<TDuration> handledWhileHung = windowSystem.KeysHandledAt(window);
    const TDuration woken = clock.Now();
    release.set_value();
    game.join();

    EXPECT_EQ(inFlightWhileHung, 3);
    EXPECT_EQ(handledWhileHung, std::nullopt);
    EXPECT_EQ(windowSystem.WaitForKeys(window, 10000), 0);
    // The last report was taken after the game woke, and no later than now.
    const std::optional<TDuration> handled = windowSystem.KeysHandledAt(window);
    ASSERT_TRUE(handled.has_value());
    EXPECT_GE(*handled, woken);
    EXPECT_LE(*handled, clock.Now());
    EXPECT_EQ(received,
              (std::vector<TKeyMessage>{
                  {WM_KEYDOWN, 0x26, 0x40000000}, {WM_KEYDOWN, 0x25, 0x40000000}, {WM_KEYDOWN, 0x28, 0x40000000}}));
}

} // namespace
} // namespace tessolan
