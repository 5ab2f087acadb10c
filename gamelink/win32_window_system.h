#pragma once

#include "gamelink/window_system.h"

namespace tessolan {

// The window system of the Windows desktop. Holds no handles of its own: a device
// context it hands out belongs to the caller until given back through ReleaseClientDC.
class TWin32WindowSystem final : public IWindowSystem {
public:
    TWindowHandle FindTopLevelWindow(const char* className) override;
    TDeviceContext GetClientDC(TWindowHandle window) override;
    void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) override;
    TColor ReadPixel(TDeviceContext dc, int x, int y) override;
    bool IsMinimised(TWindowHandle window) override;
    // A hung game would otherwise freeze this program's window with it, so a key waits
    // at most KeyTimeoutMs and gives up at once on a window the system already
    // considers hung; false then, and the turn sends nothing more.
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override;
    // Every key is handled before SendKeyDown returns.
    int KeysInFlight(TWindowHandle) override { return 0; }

    static constexpr unsigned KeyTimeoutMs = 1000;
};

} // namespace tessolan
