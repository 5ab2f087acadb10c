#pragma once

#include <memory>

#include "gamelink/window_system.h"

namespace tessolan {

// The keys sent to one window that it has not reported handled yet.
struct TKeysInFlight {
    TWindowHandle Window = nullptr;
    int Count = 0;
};

// The window system of the Windows desktop. Holds no handles of its own: a device
// context it hands out belongs to the caller until given back through ReleaseClientDC.
class TWin32WindowSystem final : public IWindowSystem {
public:
    TWin32WindowSystem();

    TWindowHandle FindTopLevelWindow(const char* className) override;
    bool IsWindowOfClass(TWindowHandle window, const char* className) override;
    TDeviceContext GetClientDC(TWindowHandle window) override;
    void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) override;
    TColor ReadPixel(TDeviceContext dc, int x, int y) override;
    bool IsMinimised(TWindowHandle window) override;
    // Any visible window above this one whose shape meets the area covers it, unless the
    // desktop is composited; under Wine any other visible window, above or below.
    bool IsClientAreaCovered(TWindowHandle window, TRect area) override;
    // The key is queued for the window's thread and this returns at once: a game that is
    // slow or hung must not freeze this program's window with it. The thread handles the
    // keys in the order sent, and reports each one back when this thread next takes its
    // messages; KeysInFlight counts the keys not reported back yet.
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override;
    int KeysInFlight(TWindowHandle window) override;
    int WaitForKeys(TWindowHandle window, int timeoutMs) override;

private:
    // Keys sent to another window are no longer waited for: that game has gone.
    std::shared_ptr<TKeysInFlight> FInFlight;
    const bool FUnderWine;
};

} // namespace tessolan
