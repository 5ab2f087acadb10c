#include "lab/race.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>

#include "lab/coalescing_timer.h"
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

TRaceResult Race(const TRaceSettings& settings, const TTickObserver& observe)
{
    std::ostringstream log;
    TVirtualClock clock;
    TRaceGame game(settings.Game, settings.StartDelay.value_or(DefaultStartDelay(settings)), settings.KeyLatency, &log,
                   settings.GameHabits);
    TRaceDesktop desktop(clock, game, settings.ReadCost, settings.CallCost, settings.Thread);
    std::mt19937_64 random(settings.Thread.Seed + 1);
    const auto lateBy = [&]() -> TDuration {
        if (settings.TimerJitter <= TDuration::zero())
            return TDuration::zero();
        return TDuration(std::uniform_int_distribution<TDuration::rep>(0, settings.TimerJitter.count())(random));
    };
    TMainWindowCore core(desktop, clock, settings.Guard);
    TCoalescingTimer search;
    TCoalescingTimer play;
    search.Set(TDuration::zero(), SearchInterval);

    TRaceResult result;
    game.CatchUp(clock.Time);
    while (!game.Over()) {
        // The thread is free: it takes the tick that fell due first, the search tick on a tie.
        const bool playNext = play.Running() && play.NextDue() < search.NextDue();
        TCoalescingTimer& timer = playNext ? play : search;
        const TDuration start = timer.NextTick(clock.Time) + lateBy();
        clock.Time = start;
        desktop.TakeKeyReports();
        if (game.Over())
            break;
        timer.Take(start);
        if (playNext) {
            const TTurnResult turn = core.PlayTick();
            ++result.PlayTicks;
            result.Turns += turn.KeysSent > 0 ? 1 : 0;
            result.KeysSent += turn.KeysSent;
            result.OverrunTicks += clock.Time > play.NextDue() ? 1 : 0;
            result.LongestPlayTick = std::max(result.LongestPlayTick, clock.Time - start);
        } else {
            core.SearchTick();
            ++result.SearchTicks;
            // The form switches its play timer with the link; switching it on again while it
            // runs would change nothing.
            const bool linked = core.PlayTimerRuns();
            if (linked && !play.Running()) {
                play.Set(clock.Time, PlayPeriod(settings));
                if (!result.LinkedAt)
                    result.LinkedAt = clock.Time;
            } else if (!linked) {
                play.Kill();
            }
        }
        if (observe)
            observe({playNext, start, clock.Time});
    }

    result.GameOverAt = game.OverAt();
    result.PixelReads = desktop.PixelReads();
    result.Stalls = desktop.Stalls();
    result.Log = log.str();
    std::istringstream written(result.Log);
    result.Check = CheckGameLog(written, {.Floor = settings.Game.Floor, .AllowMissed = true});
    return result;
}

} // namespace tessolan
