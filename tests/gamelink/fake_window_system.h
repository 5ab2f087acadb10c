#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/geometry.h"
#include "gamelink/window_system.h"
#include "tests/base/fake_clock.h"

namespace tessolan {

struct TPixelPoint {
    int X = 0;
    int Y = 0;

    bool operator==(const TPixelPoint&) const = default;
};

struct TSentKey {
    TWindowHandle Window = nullptr;
    std::uint8_t Key = 0;

    bool operator==(const TSentKey&) const = default;
};

// A desktop with a game window, and at most one more, whose client areas show one picture
// drawn in memory: a background colour with rectangles painted over it in order. Reads
// outside the picture, or through a device context of the screen or of a window that has
// gone, give InvalidColor. Copies of the picture into memory are made only once allowed,
// and then give what pixel reads give.
// Records every pixel read, transfer, device context and key, so tests can check what the link
// did.
class TFakeWindowSystem final : public IWindowSystem {
public:
    // The window is open from the start, showing an empty picture.
    TFakeWindowSystem();

    void ClearPicture(int width, int height, TColor background);
    int PictureWidth() const { return FWidth; }
    int PictureHeight() const { return FHeight; }
    void Fill(TBounds place, TColor colour);

    // Closing and opening again gives the window a new handle, as a restarted game's
    // window would have; the picture is kept.
    void CloseWindow();
    void OpenWindow();
    TWindowHandle Window() const { return FWindow; }
    // A second copy of the game, opened over the first: the look-up finds it first. It
    // shows the same picture and stays open when the first closes.
    TWindowHandle OpenSecondWindow();
    void RefuseDCs(bool refuse) { FRefuseDCs = refuse; }
    // Whether pictures in memory can be made to copy into, and whether copies into them work.
    void AllowCopies(bool allow) { FCopiesAllowed = allow; }
    void FailCopies(bool fail) { FCopiesFail = fail; }
    // A minimised window still reads its last picture, as under Wine through a device
    // context taken before.
    void SetMinimised(bool minimised) { FMinimised = minimised; }
    // Another window lies over the client area: its pixels still read as the picture, as
    // under Wine, where covered pixels show what the screen holds there.
    void SetCovered(bool covered);
    // Another window lies over this part of the client area only, once PixelReads() has
    // reached fromRead: one that comes while the board is being read.
    void CoverPart(TBounds place, int fromRead = 0);
    // Keys sent while the game is busy wait until HandleKeys, as with a game that is slow
    // or hung; it handles them in the order sent, all of them or the first few.
    void SetBusy(bool busy) { FBusy = busy; }
    // How long asking whether the window is minimised, asking whether its client area is
    // covered and sending it a key take on the desktop's clock; no time at first.
    void SetCallTimes(TDuration minimisedCheck, TDuration coverCheck, TDuration key);
    void HandleKeys() { HandleKeys(FKeysInFlight); }
    void HandleKeys(int count);

    int PixelReads() const { return static_cast<int>(FReadPoints.size()); }
    int Transfers() const { return FTransfers; }
    int SurfacesHeld() const { return static_cast<int>(FSurfaces.size()); }
    const std::vector<TPixelPoint>& ReadPoints() const { return FReadPoints; }
    void ForgetReads() { FReadPoints.clear(); }
    int DCsTaken() const { return FDCsTaken; }
    int DCsReleased() const { return FDCsReleased; }
    int DCsHeld() const { return static_cast<int>(FHeldDCs.size()); }
    // Releases of a device context not held, or given back with another window.
    int WrongReleases() const { return FWrongReleases; }
    const std::vector<TSentKey>& SentKeys() const { return FSentKeys; }

    TWindowHandle FindTopLevelWindow(const char* className) override;
    bool IsWindowOfClass(TWindowHandle window, const char* className) override;
    TDeviceContext GetClientDC(TWindowHandle window) override;
    void ReleaseClientDC(TWindowHandle window, TDeviceContext dc) override;
    TColor ReadPixel(TDeviceContext dc, int x, int y) override;
    std::optional<TSize> ClientSize(TWindowHandle window) override;
    TSurface CreateSurface(TSize size) override;
    void DestroySurface(TSurface surface) override;
    bool CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin) override;
    TColor SurfacePixel(TSurface surface, int x, int y) override;
    bool IsMinimised(TWindowHandle window) override;
    bool IsClientAreaHidden(TWindowHandle window, TRect area) override;
    // False for a window that is not open.
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override;
    int KeysInFlight(TWindowHandle window) override;
    std::optional<TDuration> KeysHandledAt(TWindowHandle window) override;
    // Waiting does not make a busy game handle its keys; the waits are counted.
    int WaitForKeys(TWindowHandle window, int timeoutMs) override;
    int KeyWaits() const { return FKeyWaits; }
    int CoverChecks() const { return FCoverChecks; }

    // The desktop's time, which moves by ReadTime with every pixel read and by TransferTime
    // with every copy.
    IClock& Clock() { return FClock; }
    void Pass(TDuration time) { FClock.Time += time; }
    static constexpr TDuration ReadTime = std::chrono::microseconds(50);
    static constexpr TDuration TransferTime = std::chrono::microseconds(200);

private:
    struct THeldDC {
        TDeviceContext Handle = nullptr;
        TWindowHandle Window = nullptr;
    };
    struct TFill {
        TBounds Place;
        TColor Colour = 0;
    };
    struct TCopy {
        TSize Size;
        std::vector<TColor> Pixels;
    };

    // The window is one of those open now.
    bool IsOpen(TWindowHandle window) const;
    // The device context was taken from a window open now.
    bool Readable(TDeviceContext dc) const;
    TColor PictureAt(int x, int y) const;
    void* NewAddress();

    int FWidth = 0;
    int FHeight = 0;
    TColor FBackground = 0;
    std::vector<TFill> FFills;
    std::uintptr_t FLastHandle = 0x1000;
    TWindowHandle FWindow = nullptr;
    TWindowHandle FSecondWindow = nullptr;
    bool FRefuseDCs = false;
    bool FCopiesAllowed = false;
    bool FCopiesFail = false;
    int FTransfers = 0;
    std::list<TCopy> FSurfaces;
    bool FMinimised = false;
    std::optional<TRect> FCover;
    int FCoverFromRead = 0;
    bool FBusy = false;
    TDuration FMinimisedCheckTime{};
    TDuration FCoverCheckTime{};
    TDuration FKeyTime{};
    // The keys sent to FKeysWindow that it has not handled yet.
    TWindowHandle FKeysWindow = nullptr;
    int FKeysInFlight = 0;
    std::optional<TDuration> FKeysHandledAt;
    int FKeyWaits = 0;
    int FCoverChecks = 0;
    std::vector<THeldDC> FHeldDCs;
    int FDCsTaken = 0;
    int FDCsReleased = 0;
    int FWrongReleases = 0;
    std::vector<TPixelPoint> FReadPoints;
    std::vector<TSentKey> FSentKeys;
    test::TFakeClock FClock;
};

} // namespace tessolan
