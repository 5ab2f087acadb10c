#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <random>
#include <vector>

#include "gamelink/window_system.h"
#include "lab/event_queue.h"
#include "lab/race_game.h"

namespace tessolan {

// What may hold the program's thread up beyond the costs of its calls.
struct TThreadHabits {
    // Each read or call costs up to this much more, drawn evenly.
    TDuration CostJitter{};
    // While busy, the thread is held up for StallLength about every StallEvery (each gap drawn
    // evenly between half and one and a half times it), in whatever call it is making.
    TDuration StallEvery{};
    TDuration StallLength{};
    // Seeds the draws.
    std::uint64_t Seed = 1;
};

// What the program's calls to the window system cost.
struct TCallCosts {
    // A pixel read of the game's window, and any other call.
    TDuration Read{};
    TDuration Call{};
    // A transfer of part of the game's window into memory, and the read of one pixel there;
    // without a transfer cost, every transfer fails.
    std::optional<TDuration> Transfer;
    TDuration MemoryRead{};
};

// What the program calls the window system for costs time on the race's clock as TCallCosts
// says. A call sees the game as it is when the call is made (a transfer the whole area at that
// moment), and a key goes to the game's queue when its call returns; that the game has handled
// it reaches the program only when its thread next takes its messages, as the reports of keys
// sent with a callback do.
class TRaceDesktop final : public IWindowSystem {
public:
    TRaceDesktop(TEventQueue& queue, TRaceGame& game, const TCallCosts& costs, const TThreadHabits& habits = {});
    TRaceDesktop(const TRaceDesktop&) = delete;
    TRaceDesktop& operator=(const TRaceDesktop&) = delete;

    // The program's thread takes its messages now, between two of its handlers or while it
    // waits; it was not busy since its last call.
    void TakeKeyReports();

    long long PixelReads() const { return FPixelReads; }
    long long Transfers() const { return FTransfers; }
    int Stalls() const { return FStalls; }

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
    // Nothing lies over the game in a race.
    bool IsClientAreaHidden(TWindowHandle window, TRect area) override;
    bool SendKeyDown(TWindowHandle window, std::uint8_t key) override;
    int KeysInFlight(TWindowHandle window) override;
    std::optional<TDuration> KeysHandledAt(TWindowHandle window) override;
    // The thread sleeps while the game handles the keys, and wakes at the first look after the
    // game has handled the last, or when the wait ends.
    int WaitForKeys(TWindowHandle window, int timeoutMs) override;

private:
    // The thread sees all that is due by now.
    void Look();
    // A call other than a read: what it answers is as the thread sees it when it calls.
    template <typename TAnswer>
    auto Call(TAnswer answer);
    // The thread spends this long in a call, and any stall that falls due meanwhile.
    void Spend(TDuration cost);
    void PostStall(TDuration at);
    void Stall();
    TDuration NextStallGap();
    bool IsGameWindow(TWindowHandle window) const;

    // A copy of part of the game's picture: the screen it was made of, from a client point.
    struct TSurfaceCopy {
        TSize Size;
        TPoint Origin;
        TGameScreen Screen;
    };

    TEventQueue& FQueue;
    TRaceGame& FGame;
    TCallCosts FCosts;
    std::list<TSurfaceCopy> FSurfaces;
    TWindowHandle FWindow;
    TDeviceContext FDC;
    int FKeysSent = 0;
    int FKeysReported = 0;
    // When the thread took the report of the last key sent so far.
    std::optional<TDuration> FKeysHandledAt;
    long long FPixelReads = 0;
    long long FTransfers = 0;
    TThreadHabits FHabits;
    std::mt19937_64 FRandom;
    // While the thread is in a call: when it returns.
    std::optional<TDuration> FBusyUntil;
    int FStalls = 0;
};

} // namespace tessolan
