#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/clock.h"
#include "base/geometry.h"

namespace tessolan {

// A handle the window system hands out, opaque to the code that holds it. Each kind has a
// type of its own, so that a window cannot be passed where a device context is meant.
template <class TKind>
class TOpaqueHandle {
public:
    constexpr TOpaqueHandle() = default;
    constexpr TOpaqueHandle(std::nullptr_t) {}
    constexpr explicit TOpaqueHandle(void* value) : FValue(value) {}

    constexpr void* Value() const { return FValue; }
    bool operator==(const TOpaqueHandle&) const = default;
    constexpr bool operator==(std::nullptr_t) const { return FValue == nullptr; }

private:
    void* FValue = nullptr;
};

// A top-level window (HWND on Windows), a device context (HDC), and a picture in memory that
// part of a window's client area is copied into (a DIB section).
using TWindowHandle = TOpaqueHandle<struct TWindowKind>;
using TDeviceContext = TOpaqueHandle<struct TDeviceContextKind>;
using TSurface = TOpaqueHandle<struct TSurfaceKind>;

// A colour as the pixel read returns it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
inline constexpr TColor InvalidColor = 0xFFFFFFFFu;

// The few window-system services the game link needs, so that calibration, capture and
// key sending run against the real desktop or against pictures drawn in memory.
class IWindowSystem {
public:
    // A top-level window of the class, or null.
    virtual TWindowHandle FindTopLevelWindow(const char* className) = 0;
    // Whether the window still exists and is of the class.
    virtual bool IsWindowOfClass(TWindowHandle window, const char* className) = 0;
    // A device context of the window's client area, or null.
    virtual TDeviceContext GetClientDC(TWindowHandle window) = 0;
    virtual void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) = 0;
    // The colour of a client pixel, or InvalidColor where it cannot be read.
    virtual TColor ReadPixel(TDeviceContext dc, int x, int y) = 0;
    // The size of the window's client area; nothing when the window has gone.
    virtual std::optional<TSize> ClientSize(TWindowHandle window) = 0;
    // A picture in memory of this size to copy into, or null when none could be made; it is
    // the caller's until given back with DestroySurface.
    virtual TSurface CreateSurface(TSize size) = 0;
    virtual void DestroySurface(TSurface surface) = 0;
    // Copies the part of the window's client area that the surface's size covers from the
    // client point `origin`, through the device context, in one transfer. False when the
    // transfer failed. Afterwards each pixel of the surface reads as ReadPixel would have read
    // its point of the client area at that moment: InvalidColor where that cannot be read.
    virtual bool CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin) = 0;
    // A pixel of the surface as the last copy left it, in the surface's own coordinates.
    virtual TColor SurfacePixel(TSurface surface, int x, int y) = 0;
    // A minimised window shows no picture: what its pixels read is not what it holds.
    virtual bool IsMinimised(TWindowHandle window) = 0;
    // Whether part of this area of the window's client area (client coordinates) may not show
    // the window's own pixels: another window may lie over it, or it lies off every monitor.
    virtual bool IsClientAreaHidden(TWindowHandle window, TRect area) = 0;
    // Hands one key-down message to the window; the keys handed to one window are
    // handled in the order given. False when it could not be handed over.
    virtual bool SendKeyDown(TWindowHandle window, std::uint8_t key) = 0;
    // How many keys handed to the window it has not finished handling.
    virtual int KeysInFlight(TWindowHandle window) = 0;
    // When this thread took the report that the window had handled the last key handed to it,
    // on the clock the window system keeps; nothing while keys are in flight, or before any.
    virtual std::optional<TDuration> KeysHandledAt(TWindowHandle window) = 0;
    // The same, after waiting at most timeoutMs for the window to handle them. Meanwhile the
    // thread takes only what other threads send it, such as the reports of handled keys: input
    // and timer messages wait.
    virtual int WaitForKeys(TWindowHandle window, int timeoutMs) = 0;

protected:
    ~IWindowSystem() = default;
};

} // namespace tessolan
