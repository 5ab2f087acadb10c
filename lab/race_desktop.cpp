#include "lab/race_desktop.h"

#include <algorithm>
#include <string_view>

#include "gamelink/game_window_class.h"

namespace tessolan {

TRaceDesktop::TRaceDesktop(TVirtualClock& clock, TRaceGame& game, TNanoseconds readCost, TNanoseconds callCost)
    : FClock(clock),
      FGame(game),
      FReadCost(readCost),
      FCallCost(callCost),
      // Handles only need to be distinct and not null.
      FWindow(static_cast<void*>(&game)),
      FDC(static_cast<void*>(&clock))
{
}

void TRaceDesktop::TakeKeyReports()
{
    FGame.CatchUp(FClock.Now);
    FKeysReported = FGame.KeysAnswered();
}

void TRaceDesktop::Call()
{
    FGame.CatchUp(FClock.Now);
    FClock.Now += FCallCost;
}

bool TRaceDesktop::IsGameWindow(TWindowHandle window) const
{
    return window == FWindow && FGame.WindowOpen();
}

TWindowHandle TRaceDesktop::FindTopLevelWindow(const char* className)
{
    Call();
    return FGame.WindowOpen() && std::string_view(className) == GameWindowClass ? FWindow : nullptr;
}

bool TRaceDesktop::IsWindowOfClass(TWindowHandle window, const char* className)
{
    Call();
    return IsGameWindow(window) && std::string_view(className) == GameWindowClass;
}

TDeviceContext TRaceDesktop::GetClientDC(TWindowHandle window)
{
    Call();
    return IsGameWindow(window) ? FDC : nullptr;
}

void TRaceDesktop::ReleaseClientDC(TWindowHandle, TDeviceContext)
{
    Call();
}

TColor TRaceDesktop::ReadPixel(TDeviceContext dc, int x, int y)
{
    FGame.CatchUp(FClock.Now);
    const TColor colour = dc == FDC ? FGame.PixelAt(x, y) : InvalidColor;
    FClock.Now += FReadCost;
    ++FPixelReads;
    return colour;
}

bool TRaceDesktop::IsMinimised(TWindowHandle window)
{
    Call();
    return IsGameWindow(window) && FGame.Minimised();
}

bool TRaceDesktop::IsClientAreaCovered(TWindowHandle, TRect)
{
    Call();
    return false;
}

bool TRaceDesktop::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    Call();
    if (!IsGameWindow(window))
        return false;
    FGame.KeySent(key, FClock.Now);
    ++FKeysSent;
    return true;
}

int TRaceDesktop::KeysInFlight(TWindowHandle window)
{
    Call();
    return window == FWindow ? FKeysSent - FKeysReported : 0;
}

int TRaceDesktop::WaitForKeys(TWindowHandle window, int timeoutMs)
{
    // Fine enough beside a key latency of tens of microseconds.
    constexpr TNanoseconds Step = 10 * NanosecondsPerMicrosecond;
    Call();
    TakeKeyReports();
    const TNanoseconds deadline = FClock.Now + timeoutMs * NanosecondsPerMillisecond;
    while (window == FWindow && FKeysSent > FKeysReported && FClock.Now < deadline) {
        FClock.Now = std::min(deadline, FClock.Now + Step);
        TakeKeyReports();
    }
    return window == FWindow ? FKeysSent - FKeysReported : 0;
}

} // namespace tessolan
