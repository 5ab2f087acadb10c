#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "gamelink/win32_window_system.h"
#include "player/keys.h"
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
        FWindow.Reset(CreateWindowExA(
            0, ProbeClass, "", style, 0, 0, 64, 64, nullptr, nullptr, GetModuleHandleA(nullptr), &FKeys));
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
    TWin32WindowSystem windowSystem;

    EXPECT_TRUE(windowSystem.SendKeyDown(probe.Window(), KeyUp));

    EXPECT_EQ(probe.Keys(), (std::vector<TKeyMessage>{{WM_KEYDOWN, 0x26, 0x40000000}}));
    // A window of the same thread has handled it before the send returns.
    EXPECT_EQ(windowSystem.KeysInFlight(probe.Window()), 0);
}

TEST(Win32WindowSystem, FindsTheWindowByClassUntilItIsDestroyed)
{
    TProbeWindow probe;
    TWin32WindowSystem windowSystem;
    const TWindowHandle found = windowSystem.FindTopLevelWindow(ProbeClass);
    EXPECT_EQ(found, probe.Window());

    probe.Destroy();

    EXPECT_EQ(windowSystem.FindTopLevelWindow(ProbeClass), nullptr);
    EXPECT_FALSE(windowSystem.SendKeyDown(found, KeyDown));
}

TEST(Win32WindowSystem, ReadsClientPixelsAndInvalidColourOutside)
{
    TProbeWindow probe(true);
    TWin32WindowSystem windowSystem;
    const TDeviceContext dc = windowSystem.GetClientDC(probe.Window());
    ASSERT_NE(dc, nullptr);
    SetPixel(static_cast<HDC>(dc.Value()), 5, 7, RGB(10, 200, 30));

    EXPECT_EQ(windowSystem.ReadPixel(dc, 5, 7), RGB(10, 200, 30));
    EXPECT_EQ(windowSystem.ReadPixel(dc, 64, 7), InvalidColor);
    EXPECT_EQ(windowSystem.ReadPixel(dc, -1, 0), InvalidColor);
    windowSystem.ReleaseClientDC(probe.Window(), dc);
}

// Takes this thread's messages, and with them the reports of handled keys, until no key
// is in flight or the time runs out.
bool WaitForKeysHandled(TWin32WindowSystem& windowSystem, TWindowHandle window)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (windowSystem.KeysInFlight(window) > 0 && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    return windowSystem.KeysInFlight(window) == 0;
}

// A game that does not answer must not hold up the sender: the keys wait for it in order,
// counted in flight until it has handled them.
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
    TWin32WindowSystem windowSystem;
    const TWindowHandle window(created.get_future().get());

    for (const std::uint8_t key : {KeyUp, KeyLeft, KeyDown})
        EXPECT_TRUE(windowSystem.SendKeyDown(window, key));
    const int inFlightWhileHung = windowSystem.KeysInFlight(window);
    release.set_value();
    game.join();

    EXPECT_EQ(inFlightWhileHung, 3);
    EXPECT_TRUE(WaitForKeysHandled(windowSystem, window));
    EXPECT_EQ(received, (std::vector<TKeyMessage>{{WM_KEYDOWN, 0x26, 0x40000000}, {WM_KEYDOWN, 0x25, 0x40000000},
                            {WM_KEYDOWN, 0x28, 0x40000000}}));
}

} // namespace
} // namespace tessolan
