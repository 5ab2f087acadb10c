#include "lab/race_game.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace tessolan {

TRaceGame::TRaceGame(TEventQueue& queue, const TStandinOptions& options, TDuration startAt, TDuration keyLatency,
                     std::ostream* log, const TGameHabits& habits)
    : FOptions(options),
      FLayout(LayOut(options)),
      FSession(options.Floor, options.Seed.value_or(0), options.Bag, options.PieceLimit, log, options.Faults),
      FKeyLatency(keyLatency),
      FHabits(habits),
      FQueue(queue),
      FMachine(FOptions, FSession, *this, {habits.DealDelay, habits.LockDelay})
{
    FMachine.Open(startAt);
    Schedule();
}

void TRaceGame::Schedule()
{
    if (FNext)
        FQueue.Cancel(*FNext);
    FNext.reset();
    // A step the game is late for comes at once.
    if (const std::optional<TStep> step = NextStep())
        FNext = FQueue.Post(std::max(step->At, FQueue.Now()), TMomentPart::AfterThread,
                            [this, step = *step] { Run(step); });
}

void TRaceGame::Run(const TStep& step)
{
    FNext.reset();
    if (step.Timer)
        Tick(*step.Timer, step.At);
    else
        HandleKey(step.KeyTaken);
    Schedule();
}

std::optional<TRaceGame::TStep> TRaceGame::NextStep() const
{
    if (FOver)
        return std::nullopt;
    // The window's thread takes a message when it is free. A key queued by then comes before
    // any timer tick, as sent messages do, so a tick that falls due while the keys are being
    // handled waits for the last of them, unless gravity keeps a clock of its own.
    const TDuration keysFree = std::max(FAsleepUntil, FLastKeyHandledAt);
    const TDuration timersFree = FHabits.GravityBetweenKeys ? FAsleepUntil : keysFree;
    std::optional<TStandinTimer> timer;
    TDuration timerAt{};
    for (std::size_t index = 0; index < TimerCount; ++index) {
        const TCoalescingTimer& candidate = FTimers[index];
        const TDuration at = NotBusy(candidate.NextTick(timersFree));
        if (candidate.Running() && (!timer || at < timerAt)) {
            timer = static_cast<TStandinTimer>(index);
            timerAt = at;
        }
    }
    if (!FKeys.empty()) {
        const TDuration keyTaken = NotBusy(std::max(FKeys.front().SentAt, keysFree));
        const TDuration keyHandled = keyTaken + FKeyLatency;
        if (!timer || (FHabits.GravityBetweenKeys ? keyHandled <= timerAt : keyTaken <= timerAt))
            return TStep{keyHandled, std::nullopt, keyTaken};
    }
    if (!timer)
        return std::nullopt;
    return TStep{timerAt, timer, {}};
}

TDuration TRaceGame::NotBusy(TDuration at) const
{
    if (FHabits.BusyEvery <= TDuration::zero() || FHabits.BusyLength <= TDuration::zero())
        return at;
    const TDuration intoPeriod = at % FHabits.BusyEvery;
    return intoPeriod < FHabits.BusyLength ? at - intoPeriod + FHabits.BusyLength : at;
}

void TRaceGame::KeySent(std::uint8_t key)
{
    if (!FWindowOpen) {
        ++FKeysAnswered;
        return;
    }
    FKeys.push_back({key, FQueue.Now()});
    Schedule();
}

void TRaceGame::HandleKey(TDuration taken)
{
    const std::uint8_t key = FKeys.front().Key;
    if (const std::chrono::milliseconds hang = FMachine.HangBefore(key); hang.count() > 0) {
        // Asleep before the key is taken, timers and later keys waiting too.
        FAsleepUntil = taken + hang;
        return;
    }
    const TDuration handled = taken + FKeyLatency;
    FKeys.pop_front();
    FLastKeyHandledAt = handled;
    ++FKeysAnswered;
    FNow = handled;
    FMachine.KeyDown(key);
}

void TRaceGame::Tick(TStandinTimer timer, TDuration at)
{
    // Only gravity repeats; the machine kills each other timer at its first tick.
    if (timer == TStandinTimer::Gravity)
        Timer(timer).Take(at);
    FNow = at;
    FMachine.Tick(timer);
}

void TRaceGame::SetTimer(TStandinTimer timer, TDuration interval)
{
    Timer(timer).Set(FNow, interval);
}

void TRaceGame::KillTimer(TStandinTimer timer)
{
    Timer(timer).Kill();
}

void TRaceGame::Minimise()
{
    FMinimised = true;
}

void TRaceGame::Restore()
{
    FMinimised = false;
}

void TRaceGame::Close()
{
    FWindowOpen = false;
    // The system answers the keys still queued for a window that has gone.
    FKeysAnswered += static_cast<int>(FKeys.size());
    FKeys.clear();
    GameOver();
}

void TRaceGame::Repaint()
{
    FScreenStale = true;
}

void TRaceGame::GameOver()
{
    for (TCoalescingTimer& timer : FTimers)
        timer.Kill();
    FOver = true;
    FOverAt = FNow;
}

TGameScreen TRaceGame::Screen() const
{
    if (FScreenStale) {
        auto raster = std::make_shared<TPictureRaster>(FLayout.ClientWidth, FLayout.ClientHeight);
        raster->Paint(DescribePicture(FLayout, FOptions, FSession.Game(), FSession.Paused()));
        FScreen = std::move(raster);
        FScreenStale = false;
    }
    return {FScreen, FWindowOpen && !FMinimised};
}

TColor TGameScreen::PixelAt(int x, int y) const
{
    if (!FReadable || x < 0 || y < 0 || x >= FRaster->Width() || y >= FRaster->Height())
        return InvalidColor;
    // The score text lies right of the frame and the pause caption amid a screen without a
    // board, where no read of the program goes.
    return ScreenColor(FRaster->ColorAt({x, y}));
}

} // namespace tessolan
