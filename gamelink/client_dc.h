#pragma once

#include "gamelink/window_system.h"

namespace tessolan {

// A window's device context taken from the window system, given back with the window
// it came from when another is taken or this goes away.
class TClientDC {
public:
    explicit TClientDC(IWindowSystem& windowSystem) : FWindowSystem(windowSystem) {}
    ~TClientDC() { Reset(); }
    TClientDC(const TClientDC&) = delete;
    TClientDC& operator=(const TClientDC&) = delete;

    // Gives back the one held, then takes the window's; Get() is null when that failed.
    void Take(TWindowHandle window)
    {
        Reset();
        FDC = FWindowSystem.GetClientDC(window);
        FWindow = window;
    }

    void Reset()
    {
        if (FDC != nullptr)
            FWindowSystem.ReleaseClientDC(FWindow, FDC);
        FDC = nullptr;
        FWindow = nullptr;
    }

    TDeviceContext Get() const { return FDC; }

private:
    IWindowSystem& FWindowSystem;
    TWindowHandle FWindow = nullptr;
    TDeviceContext FDC = nullptr;
};

} // namespace tessolan
