/*
 * Plays the window system for the program's thread on the race's virtual clock. A typical call
 * runs what is already due, takes its answer from the game, then moves the clock on by its cost,
 * and meanwhile the game goes on through the queue. Stalls are events on that same queue which
 * push back the end of the call under way. Keys reach the game once the sending call has spent its
 * time, and the program learns of their handling through the count that TakeKeyReports copies from
 * the game.
 */
#include "lab/race_desktop.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>

#include "gamelink/game_window_class.h"

namespace tessolan {

using namespace std::chrono_literals;

TRaceDesktop::TRaceDesktop(TEventQueue& queue, TRaceGame& game, const TCallCosts& costs, const TThreadHabits& habits)
    : FQueue(queue),
      FGame(game),
      FCosts(costs),
      // Handles only need to be distinct and not null.
      FWindow(static_cast<void*>(&game)),
      FDC(static_cast<void*>(&queue)),
      FHabits(habits),
      FRandom(habits.Seed)
{
    // Without both a gap and a length no stall is ever posted, as each later one is posted by the
    // one before it.
    if (FHabits.StallEvery > 0ns && FHabits.StallLength > 0ns)
        PostStall(FQueue.Now() + NextStallGap());
}

TDuration TRaceDesktop::NextStallGap()
{
    // For a StallEvery of 10 ms the gap lies between 5 and 15 ms.
    return TDuration(std::uniform_int_distribution<TDuration::rep>(FHabits.StallEvery.count() / 2,
                                                                   FHabits.StallEvery.count() * 3 / 2)(FRandom));
}

void TRaceDesktop::PostStall(TDuration at)
{
    // The action holds `this`, so the queue must not run it once this object is gone.
    FQueue.Post(at, TMomentPart::BeforeThread, [this] { Stall(); });
}

void TRaceDesktop::Stall()
{
    // One that falls due while the thread waits holds nothing up.
    const TDuration at = FQueue.Now();
    // FBusyUntil is set only inside Spend, so an empty one means that no call is under way.
    if (!FBusyUntil) {
        PostStall(at + NextStallGap());
        return;
    }
    *FBusyUntil += FHabits.StallLength;
    ++FStalls;
    // Counted from the end of this stall, so that the gap is time between stalls.
    PostStall(at + FHabits.StallLength + NextStallGap());
}

void TRaceDesktop::Spend(TDuration cost)
{
    if (FHabits.CostJitter > 0ns)
        cost += TDuration(std::uniform_int_distribution<TDuration::rep>(0, FHabits.CostJitter.count())(FRandom));
    // A stall run by the queue may move this while the loop waits. A call at 100 us costing 20 us
    // ends at 120; a stall of 50 us at 110 makes that 170, so the loop runs to 120, sees the
    // change and runs on to 170.
    FBusyUntil = FQueue.Now() + cost;
    TDuration until;
    do {
        until = *FBusyUntil;
        FQueue.RunUntil(until);
    } while (*FBusyUntil != until);
    FBusyUntil.reset();
}

void TRaceDesktop::Look()
{
    FQueue.RunThrough(FQueue.Now());
}

void TRaceDesktop::TakeKeyReports()
{
    Look();
    const int reported = FGame.KeysAnswered();
    // The time is noted only when a new report covers all keys sent. With 3 sent and 2 answered it
    // stays unset; a repeated look with nothing new keeps the earlier time.
    if (reported != FKeysReported && reported == FKeysSent)
        FKeysHandledAt = FQueue.Now();
    FKeysReported = reported;
}

// Must stay above its callers, since its return type is deduced from this body. The answer is
// taken before the cost is spent, so what the game does during the call doesn't show in it.
template <typename TAnswer>
auto TRaceDesktop::Call(TAnswer answer)
{
    Look();
    const auto result = answer();
    Spend(FCosts.Call);
    return result;
}

bool TRaceDesktop::IsGameWindow(TWindowHandle window) const
{
    return window == FWindow && FGame.WindowOpen();
}

TWindowHandle TRaceDesktop::FindTopLevelWindow(const char* className)
{
    return Call(
        [&] { return FGame.WindowOpen() && std::string_view(className) == GameWindowClass ? FWindow : nullptr; });
}

bool TRaceDesktop::IsWindowOfClass(TWindowHandle window, const char* className)
{
    return Call([&] { return IsGameWindow(window) && std::string_view(className) == GameWindowClass; });
}

TDeviceContext TRaceDesktop::GetClientDC(TWindowHandle window)
{
    return Call([&] { return IsGameWindow(window) ? FDC : nullptr; });
}

void TRaceDesktop::ReleaseClientDC(TWindowHandle, TDeviceContext)
{
    Look();
    Spend(FCosts.Call);
}

TColor TRaceDesktop::ReadPixel(TDeviceContext dc, int x, int y)
{
    Look();
    const TColor colour = dc == FDC ? FGame.PixelAt(x, y) : InvalidColor;
    Spend(FCosts.Read);
    ++FPixelReads;
    return colour;
}

std::optional<TSize> TRaceDesktop::ClientSize(TWindowHandle window)
{
    return Call([&]() -> std::optional<TSize> {
        if (!IsGameWindow(window))
            return std::nullopt;
        // A minimised window's client area is empty.
        return FGame.Minimised() ? TSize{} : FGame.ClientSize();
    });
}

TSurface TRaceDesktop::CreateSurface(TSize size)
{
    return Call([&] {
        // The handle is the element's address, which a std::list keeps while others are added or
        // erased.
        FSurfaces.push_back({size, {}, {}});
        return TSurface(static_cast<void*>(&FSurfaces.back()));
    });
}

void TRaceDesktop::DestroySurface(TSurface surface)
{
    Call([&] {
        // The value returned below is only there because Call stores a result, which can't be
        // void.
        std::erase_if(FSurfaces, [&](const TSurfaceCopy& copy) { return &copy == surface.Value(); });
        return true;
    });
}

bool TRaceDesktop::CopyToSurface(TSurface surface, TWindowHandle window, TDeviceContext dc, TPoint origin)
{
    if (!FCosts.Transfer)
        return Call([] { return false; });
    Look();
    // The handle is dereferenced unchecked, so it must come from CreateSurface and not have been
    // destroyed.
    auto& copy = *static_cast<TSurfaceCopy*>(surface.Value());
    const bool copied = IsGameWindow(window) && dc == FDC;
    copy.Origin = origin;
    // Taken before the cost is spent, so the copy shows the game as the transfer starts.
    copy.Screen = FGame.Screen();
    Spend(*FCosts.Transfer);
    ++FTransfers;
    return copied;
}

TColor TRaceDesktop::SurfacePixel(TSurface surface, int x, int y)
{
    const auto& copy = *static_cast<const TSurfaceCopy*>(surface.Value());
    // Coordinates are relative to the copied part: with origin (40, 60), pixel (3, 5) is read at
    // (43, 65) of the stored screen. No look is needed first, as the copy doesn't follow the game.
    const TColor colour = copy.Screen.PixelAt(copy.Origin.X + x, copy.Origin.Y + y);
    Spend(FCosts.MemoryRead);
    return colour;
}

bool TRaceDesktop::IsMinimised(TWindowHandle window)
{
    return Call([&] { return IsGameWindow(window) && FGame.Minimised(); });
}

bool TRaceDesktop::IsClientAreaHidden(TWindowHandle, TRect)
{
    return Call([] { return false; });
}

bool TRaceDesktop::SendKeyDown(TWindowHandle window, std::uint8_t key)
{
    if (!Call([&] { return IsGameWindow(window); }))
        return false;
    // Comes after Call has spent its time, so the key is queued at the call's return. The noted
    // handling time is cleared because a key is now outstanding.
    FGame.KeySent(key);
    ++FKeysSent;
    FKeysHandledAt.reset();
    return true;
}

int TRaceDesktop::KeysInFlight(TWindowHandle window)
{
    // Uses the reported count, so a key the game has already handled still counts until the thread
    // takes its reports.
    return Call([&] { return window == FWindow ? FKeysSent - FKeysReported : 0; });
}

// What the thread noted when it took the reports: no call to the system.
std::optional<TDuration> TRaceDesktop::KeysHandledAt(TWindowHandle window)
{
    return window == FWindow ? FKeysHandledAt : std::nullopt;
}

int TRaceDesktop::WaitForKeys(TWindowHandle window, int timeoutMs)
{
    // The thread notices the reports at the first of its looks, every 10 us from the start of
    // the wait, at or after the game has handled the last key: the model's published figures
    // come from a thread that looked that often, and a wake at the very moment of the handling
    // would move every later time by up to a look.
    constexpr TDuration LookEvery = 10us;
    Look();
    Spend(FCosts.Call);
    TakeKeyReports();
    if (window != FWindow)
        return 0;
    const TDuration start = FQueue.Now();
    const TDuration deadline = start + std::chrono::milliseconds(timeoutMs);
    while (FGame.KeysAnswered() < FKeysSent) {
        const std::optional<TDuration> next = FQueue.NextAt();
        // Events after the deadline stay queued, and an empty queue can't bring another answer.
        if (!next || *next > deadline)
            break;
        FQueue.RunNext();
    }
    TDuration wake = deadline;
    // Rounds the elapsed time up to a whole look: 23 us gives 30, exactly 20 stays 20, and with no
    // key outstanding the wake is at the start. The deadline caps it.
    if (FGame.KeysAnswered() >= FKeysSent)
        wake = std::min(deadline, start + (FQueue.Now() - start + LookEvery - 1ns) / LookEvery * LookEvery);
    FQueue.RunThrough(wake);
    TakeKeyReports();
    return FKeysSent - FKeysReported;
}

} // namespace tessolan
