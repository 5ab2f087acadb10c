#include "lab/race_desktop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "gamelink/game_window_class.h"

namespace tessolan {

TRaceDesktop::TRaceDesktop(TVirtualClock& clock, TRaceGame& game, TDuration readCost, TDuration callCost,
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

TDuration TRaceDesktop::NextStallGap()
{
    if (FHabits.StallEvery <= TDuration::zero() || FHabits.StallLength <= TDuration::zero())
        return TDuration::max();
    return TDuration(std::uniform_int_distribution<TDuration::rep>(FHabits.StallEvery.count() / 2,
                                                                   FHabits.StallEvery.count() * 3 / 2)(FRandom));
}

void TRaceDesktop::Spend(TDuration cost)
{
    if (FHabits.CostJitter > TDuration::zero())
        cost += TDuration(std::uniform_int_distribution<TDuration::rep>(0, FHabits.CostJitter.count())(FRandom));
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
    constexpr TDuration Look = std::chrono::microseconds(10);
    Call();
    TakeKeyReports();
    const TDuration start = FClock.Time;
    const TDuration deadline = start + std::chrono::milliseconds(timeoutMs);
    while (window == FWindow && FKeysSent > FKeysReported && FClock.Time < deadline) {
        const std::optional<TDuration> next = FGame.NextEventAt();
        TDuration wake = next ? FClock.Time + Look : deadline;
        if (next && *next > wake)
            wake = start + (*next - start + Look - TDuration(1)) / Look * Look;
        FClock.Time = std::min(deadline, wake);
        TakeKeyReports();
    }
    return window == FWindow ? FKeysSent - FKeysReported : 0;
}

} // namespace tessolan
