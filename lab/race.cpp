#include "lab/race.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "lab/coalescing_timer.h"
#include "lab/event_queue.h"
#include "standin/standin_layout.h"
#include "ui/main_window_core.h"

namespace tessolan {
namespace {

constexpr TDuration SearchInterval = TMainWindowCore::SearchInterval;

// The system delivers the play timer's ticks no more often than every TimerPeriod.
TDuration PlayPeriod(const TRaceSettings& settings)
{
    return std::max<TDuration>(TMainWindowCore::PlayInterval, settings.TimerPeriod);
}

} // namespace

TDuration DefaultStartDelay(const TRaceSettings& settings)
{
    const TStandinLayout layout = LayOut(settings.Game);
    const TDuration calibrationBound =
        (settings.ReadCost + settings.CallCost) * CalibrationReadsAtMost(layout.ClientWidth, layout.ClientHeight);
    return SearchInterval + calibrationBound + PlayPeriod(settings);
}

namespace {

// The program's thread as its form runs it: the search timer from the start, the play timer
// while the core says so, each tick's handler once the thread is free.
class TProgramThread {
public:
    TProgramThread(const TRaceSettings& settings, TEventQueue& queue, TRaceGame& game, TRaceDesktop& desktop,
                   TRaceResult& result, const TTickObserver& observe)
        : FSettings(settings),
          FQueue(queue),
          FGame(game),
          FDesktop(desktop),
          FCore(desktop, queue, settings.Guard),
          FResult(result),
          FObserve(observe),
          FRandom(settings.Thread.Seed + 1)
    {
        FSearch.Set(FQueue.Now(), SearchInterval);
        PostNextTick();
    }

private:
    TDuration LateBy()
    {
        if (FSettings.TimerJitter <= TDuration::zero())
            return TDuration::zero();
        return TDuration(std::uniform_int_distribution<TDuration::rep>(0, FSettings.TimerJitter.count())(FRandom));
    }

    // The thread is free: it takes the tick that fell due first, the search tick on a tie.
    void PostNextTick()
    {
        const bool play = FPlay.Running() && FPlay.NextDue() < FSearch.NextDue();
        const TDuration start = (play ? FPlay : FSearch).NextTick(FQueue.Now()) + LateBy();
        FQueue.Post(start, TMomentPart::AfterThread, [this, play, start] { Tick(play, start); });
    }

    void Tick(bool play, TDuration start)
    {
        FDesktop.TakeKeyReports();
        if (FGame.Over())
            return;
        (play ? FPlay : FSearch).Take(start);
        if (play) {
            const TTurnResult turn = FCore.PlayTick();
            ++FResult.PlayTicks;
            FResult.Turns += turn.KeysSent > 0 ? 1 : 0;
            FResult.KeysSent += turn.KeysSent;
            FResult.OverrunTicks += FQueue.Now() > FPlay.NextDue() ? 1 : 0;
            FResult.LongestPlayTick = std::max(FResult.LongestPlayTick, FQueue.Now() - start);
            FResult.Looks = FCore.GameLink().Looks();
        } else {
            FCore.SearchTick();
            ++FResult.SearchTicks;
            // The form switches its play timer with the link; switching it on again while it
            // runs would change nothing.
            const bool linked = FCore.PlayTimerRuns();
            if (linked && !FPlay.Running()) {
                FPlay.Set(FQueue.Now(), PlayPeriod(FSettings));
                if (!FResult.LinkedAt)
                    FResult.LinkedAt = FQueue.Now();
            } else if (!linked) {
                FPlay.Kill();
            }
        }
        if (FObserve)
            FObserve({play, start, FQueue.Now()});
        if (!FGame.Over())
            PostNextTick();
    }

    const TRaceSettings& FSettings;
    TEventQueue& FQueue;
    TRaceGame& FGame;
    TRaceDesktop& FDesktop;
    TMainWindowCore FCore;
    TRaceResult& FResult;
    const TTickObserver& FObserve;
    std::mt19937_64 FRandom;
    TCoalescingTimer FSearch;
    TCoalescingTimer FPlay;
};

} // namespace

TRaceResult Race(const TRaceSettings& settings, const TTickObserver& observe)
{
    std::ostringstream log;
    TEventQueue queue;
    TRaceGame game(queue, settings.Game, settings.StartDelay.value_or(DefaultStartDelay(settings)), settings.KeyLatency,
                   &log, settings.GameHabits);
    TRaceDesktop desktop(queue, game,
                         {settings.ReadCost, settings.CallCost, settings.TransferCost, settings.MemoryReadCost},
                         settings.Thread);
    TRaceResult result;
    const TProgramThread program(settings, queue, game, desktop, result, observe);
    // While the game lasts, the program's next tick waits on the queue.
    while (!game.Over())
        queue.RunNext();

    result.GameOverAt = game.OverAt();
    result.PixelReads = desktop.PixelReads();
    result.Transfers = desktop.Transfers();
    result.Stalls = desktop.Stalls();
    result.Log = log.str();
    std::istringstream written(result.Log);
    result.Check = CheckGameLog(written, {.Floor = settings.Game.Floor, .AllowMissed = true});
    return result;
}

} // namespace tessolan
