#include "lab/race_desktop.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "gamelink/game_window_class.h"

namespace tessolan {

TRaceDesktop::TRaceDesktop(TVirtualClock& clock, TRaceGame& game, TNanoseconds readCost, TNanoseconds callCost,
                           const TThreadHabits& habits)
    : FClock(clock),
      FGame(game),
      FReadCost(readCost),
      FCallCost(callCost),
      // Handles only need to be distinct and not null.
      FWindow(static_cast<void*>(&game)),
      FDC(static_cast<void*>(&clock)),
      FHabits(habits),
      FRandom(habits.Seed)
{
    FNextStall = NextStallGap();
}

TNanoseconds TRaceDesktop::NextStallGap()
{
    if (FHabits.StallEvery <= 0 || FHabits.StallLength <= 0)
        return std::numeric_limits<TNanoseconds>::max();
    return std::uniform_int_distribution<TNanoseconds>(FHabits.StallEvery / 2, FHabits.StallEvery * 3 / 2)(FRandom);
}

void TRaceDesktop::Spend(TNanoseconds cost)
{
    if (FHabits.CostJitter > 0)
        cost += std::uniform_int_distribution<TNanoseconds>(0, FHabits.CostJitter)(FRandom);
    FClock.Time += cost;
    while (FNextStall <= FClock.Time) {
        FClock.Time += FHabits.StallLength;
        FNextStall += FHabits.StallLength + NextStallGap();
        ++FStalls;
    }
}

void TRaceDesktop::TakeKeyReports()
{
    FGame.CatchUp(FClock.Time);
    FKeysReported = FGame.KeysAnswered();
    // A stall that fell due while the thread waited held nothing up.
    while (FNextStall <= FClock.Time)
        FNextStall += NextStallGap();
}

void TRaceDesktop::Call()
{
    FGame.CatchUp(FClock.Time);
    Spend(FCallCost);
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
    FGame.CatchUp(FClock.Time);
    const TColor colour = dc == FDC ? FGame.PixelAt(x, y) : InvalidColor;
    Spend(FReadCost);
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
    FGame.KeySent(key, FClock.Time);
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
    // The thread looks for reports this often; fine enough beside a key latency of tens of
    // microseconds. It wakes at the first look after the game next does something.
    constexpr TNanoseconds Look = 10 * NanosecondsPerMicrosecond;
    Call();
    TakeKeyReports();
    const TNanoseconds start = FClock.Time;
    const TNanoseconds deadline = start + timeoutMs * NanosecondsPerMillisecond;
    while (window == FWindow && FKeysSent > FKeysReported && FClock.Time < deadline) {
        const std::optional<TNanoseconds> next = FGame.NextEventAt();
        TNanoseconds wake = next ? FClock.Time + Look : deadline;
        if (next && *next > wake)
            wake = start + (*next - start + Look - 1) / Look * Look;
        FClock.Time = std::min(deadline, wake);
        TakeKeyReports();
    }
    return window == FWindow ? FKeysSent - FKeysReported : 0;
}

} // namespace tessolan
