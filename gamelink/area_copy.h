#pragma once

#include "gamelink/window_system.h"

namespace tessolan {

// An area of the game window's client area copied into memory in one transfer, read point by
// point from there. The picture in memory is made for one area and given back when another is
// made or this goes away.
class TAreaCopy {
public:
    explicit TAreaCopy(IWindowSystem& windowSystem) : FWindowSystem(windowSystem) {}
    ~TAreaCopy() { Reset(); }
    TAreaCopy(const TAreaCopy&) = delete;
    TAreaCopy& operator=(const TAreaCopy&) = delete;

    // Gives back the picture held, then makes one for the area, in client coordinates; false
    // when none could be made.
    bool Make(TRect area)
    {
        Reset();
        FSurface = FWindowSystem.CreateSurface({area.Right - area.Left, area.Bottom - area.Top});
        FArea = area;
        return FSurface != nullptr;
    }

    void Reset()
    {
        if (FSurface != nullptr)
            FWindowSystem.DestroySurface(FSurface);
        FSurface = nullptr;
        FArea = {};
    }

    bool Made() const { return FSurface != nullptr; }
    const TRect& Area() const { return FArea; }

    // Copies the area as the window shows it now; false when the transfer failed.
    bool Copy(TWindowHandle window, TDeviceContext dc)
    {
        return FWindowSystem.CopyToSurface(FSurface, window, dc, {FArea.Left, FArea.Top});
    }

    // A client point as the last copy read it: InvalidColor outside the area.
    TColor At(int x, int y)
    {
        if (!FArea.Contains({x, y}))
            return InvalidColor;
        return FWindowSystem.SurfacePixel(FSurface, x - FArea.Left, y - FArea.Top);
    }

private:
    IWindowSystem& FWindowSystem;
    TSurface FSurface = nullptr;
    TRect FArea;
};

} // namespace tessolan
