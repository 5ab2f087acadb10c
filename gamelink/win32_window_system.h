#pragma once

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "gamelink/window_system.h"
#include "win32/gdi_handles.h"

namespace tessolan {

// The keys sent to one window that it has not reported handled yet, and when the last of
// those sent so far was reported, on Clock.
struct TKeysInFlight {
    TKeysInFlight(TWindowHandle window, IClock& clock) : Window(window), Clock(clock) {}

    TWindowHandle Window;
    int Count = 0;
    std::optional<TDuration> HandledAt;
    IClock& Clock;
};

// The window system of the Windows desktop. A device context it hands out belongs to the
// caller until given back through ReleaseClientDC.
struct TDibSurface;

class TWin32WindowSystem final : public IWindowSystem {
public:
    // Reports of handled keys are timed on the clock.
    explicit TWin32WindowSystem(IClock& clock);
    ~TWin32WindowSystem();
    TWin32WindowSystem(const TWin32WindowSystem&) = delete;
    TWin32WindowSystem& operator=(const TWin32WindowSystem&) = delete;

    TWindowHandle FindTopLevelWindow(const char* className) override;
    bool IsWindowOfClass(TWindowHandle window, const char* className) override;
    TDeviceContext GetClientDC(TWindowHandle window) override;
    void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) override;
    TColor ReadPixel(TDeviceContext dc, int x, int y) override;
    std::optional<TSize> ClientSize(TWindowHandle window) override;
    // A 32-bit DIB section with a memory device context of its own.
    TSurface CreateSurface(TSize size) override;
    void DestroySurface(TSurface surface) override;
    // One BitBlt. Points the copy does not reach (clipped away, or outside the client area as
    // it is now) keep a mark that no copy writes, and read as InvalidColor.
    bool CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin) override;
    TColor SurfacePixel(TSurface surface, int x, int y) override;
    bool IsMinimised(TWindowHandle window) override;
    // Part of the area off every monitor hides it. Unless the desktop is composited, so does
    // any visible window above this one whose shape meets the area (under Wine any other one,
    // above or below), and one that lay over the area when last asked, until the game has had
    // the time to repaint where it was.
    bool IsClientAreaHidden(TWindowHandle window, TRect area) override;
    // The key is queued for the window's thread and this returns at once: a game that is
    // slow or hung must not freeze this program's window with it. The thread handles the
    // keys in the order sent, and reports each one back when this thread next takes its
    // messages; KeysInFlight counts the keys not reported back yet.
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override;
    int KeysInFlight(TWindowHandle window) override;
    std::optional<TDuration> KeysHandledAt(TWindowHandle window) override;
    int WaitForKeys(TWindowHandle window, int timeoutMs) override;

    // Without a window manager, Wine leaves a window that is hidden, or destroyed, on the
    // screen until the call that hides it returns, about 2 s later on an idle machine and
    // longer on a busy one; the window list says at once that it is hidden. A destroyed
    // window is known to cover the board for as long as it exists; this bound is for one
    // hidden and kept, which never leaves the list, and is well above any lag seen.
    static constexpr TDuration WineHideLag = std::chrono::seconds(10);
    // A window that has left the area leaves its picture there until the game has repainted
    // it, and a game repaints only once it has handled the messages sent to it: keys sent
    // without a pause can hold the repaint back for as long. No key is sent while the area
    // counts as hidden, so the game has the time; under Wine it repainted 3 to 13 ms after the
    // window had gone.
    static constexpr TDuration GameRepaintTime = std::chrono::milliseconds(250);

    // The monitors are listed afresh at the next look. Every top-level window is told of a
    // change of monitors (WM_DISPLAYCHANGE); the one that owns this passes it on.
    void DisplayChanged();

private:
    // A window found over an area asked about: where on the screen (the parts of those areas
    // that its rectangle met), when it was last found there, and when it was first seen to have
    // left since.
    struct TCoveringWindow {
        TWindowHandle Window;
        RECT Screen{};
        TDuration SeenAt{};
        std::optional<TDuration> LeftAt;
    };

    // Whether a window that lay over this part of the screen lately, or its picture, may still
    // show there although the window list says it no longer does.
    bool RecentlyCovered(const RECT& screenArea);
    bool ListTellsWhereItShows(TWindowHandle covering) const;
    // The part of the screen the monitors show, in screen coordinates, or null. Listing them
    // costs as much as the copy of the board itself, so the list is kept a while: a change is
    // reported (DisplayChanged) only once this thread takes its messages, and the bound keeps a
    // look from trusting the list long after a change that was never reported.
    HRGN Monitors();
    static constexpr TDuration MonitorsKept = std::chrono::seconds(1);

    IClock& FClock;
    // Keys sent to another window are no longer waited for: that game has gone.
    std::shared_ptr<TKeysInFlight> FInFlight;
    const bool FUnderWine;
    // The top-level windows from the top down, taken afresh by each covering check; kept so
    // that a check allocates nothing once it has room for them all.
    std::vector<TWindowHandle> FTopLevel;
    std::vector<TCoveringWindow> FCovering;
    TGdiObject<HRGN> FMonitors;
    TDuration FMonitorsTakenAt{};
    // The surfaces handed out, each until given back.
    std::list<TDibSurface> FSurfaces;
};

} // namespace tessolan
