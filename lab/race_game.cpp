#include "lab/race_game.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "standin/game.h"
#include "standin/standin_palette.h"

namespace tessolan {

namespace {

// The options give colours as 0xRRGGBB; a pixel read returns red in the low byte.
TColor AsPixel(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

TNanoseconds Milliseconds(int ms)
{
    return static_cast<TNanoseconds>(ms) * NanosecondsPerMillisecond;
}

// A block's face with one-pixel lighter top and left edges and darker bottom and right
// edges, the darker drawn last, as the window paints it.
std::uint32_t BlockPixel(const TCellColors& colors, int x, int y, int width, int height)
{
    if (width < 3 || height < 3)
        return colors.Face;
    if (x == width - 1 || y == height - 1)
        return colors.Dark;
    if (x == 0 || y == 0)
        return colors.Light;
    return colors.Face;
}

} // namespace

TRaceGame::TRaceGame(const TStandinOptions& options, TNanoseconds startAt, TNanoseconds keyLatency, std::ostream* log,
                     const TGameHabits& habits)
    : FOptions(options),
      FLayout(LayOut(options)),
      FSession(options.Floor, options.Seed.value_or(0), options.Bag, options.PieceLimit, log, options.Faults),
      FKeyLatency(keyLatency),
      FHabits(habits)
{
    FSession.DealOnLanding(habits.DealDelay == 0);
    if (startAt > 0)
        FTimers[StartTimer].Set(0, startAt);
    else
        StartGame(0);
}

void TRaceGame::CatchUp(TNanoseconds now)
{
    while (!FOver) {
        // The window's thread takes a message when it is free. A key queued by then comes before
        // any timer tick, as sent messages do, so a tick that falls due while the keys are being
        // handled waits for the last of them, unless gravity keeps a clock of its own.
        const TNanoseconds keysFree = std::max(FAsleepUntil, FLastKeyHandledAt);
        const TNanoseconds timersFree = FHabits.GravityBetweenKeys ? FAsleepUntil : keysFree;
        std::optional<TTimer> timer;
        TNanoseconds timerAt = 0;
        for (int index = 0; index < TimerCount; ++index) {
            const TCoalescingTimer& candidate = FTimers[static_cast<std::size_t>(index)];
            const TNanoseconds at = NotBusy(candidate.NextTick(timersFree));
            if (candidate.Running() && (!timer || at < timerAt)) {
                timer = static_cast<TTimer>(index);
                timerAt = at;
            }
        }
        if (!FKeys.empty()) {
            const TNanoseconds keyTaken = NotBusy(std::max(FKeys.front().SentAt, keysFree));
            const TNanoseconds keyHandled = keyTaken + FKeyLatency;
            if (!timer || (FHabits.GravityBetweenKeys ? keyHandled <= timerAt : keyTaken <= timerAt)) {
                if (keyHandled > now)
                    return;
                HandleKey(keyTaken);
                continue;
            }
        }
        if (!timer || timerAt > now)
            return;
        Tick(*timer, timerAt);
    }
}

TNanoseconds TRaceGame::NotBusy(TNanoseconds at) const
{
    if (FHabits.BusyEvery <= 0 || FHabits.BusyLength <= 0)
        return at;
    const TNanoseconds intoPeriod = at % FHabits.BusyEvery;
    return intoPeriod < FHabits.BusyLength ? at - intoPeriod + FHabits.BusyLength : at;
}

void TRaceGame::KeySent(std::uint8_t key, TNanoseconds at)
{
    FKeys.push_back({key, at});
}

void TRaceGame::HandleKey(TNanoseconds taken)
{
    const std::uint8_t key = FKeys.front().Key;
    if (FKeyAfterHang) {
        FKeyAfterHang = false;
        FSession.Awake();
    } else if (const int hangMs = FSession.HangBefore(key); hangMs > 0) {
        // Asleep before the key is taken, timers and later keys waiting too.
        FAsleepUntil = taken + Milliseconds(hangMs);
        FKeyAfterHang = true;
        return;
    }
    const TNanoseconds handled = taken + FKeyLatency;
    FKeys.pop_front();
    FLastKeyHandledAt = handled;
    ++FKeysAnswered;
    Changed(FSession.Key(key), handled);
}

void TRaceGame::Tick(TTimer timer, TNanoseconds at)
{
    // Only gravity repeats; the window kills each of its other timers at its first tick.
    if (timer == GravityTimer)
        FTimers[timer].Take(at);
    else
        FTimers[timer].Kill();
    switch (timer) {
    case GravityTimer:
        GravityTick(at);
        break;
    case LockTimer:
        Changed(FSession.Gravity(), at);
        break;
    case DealTimer:
        Changed(FSession.Deal(), at);
        break;
    case StartTimer:
        StartGame(at);
        break;
    case RestoreTimer:
        FMinimised = false;
        FSession.Restored();
        break;
    case ResumeTimer:
        FSession.Resume();
        ArmGravity(at);
        break;
    case TimerCount:
        break;
    }
}

void TRaceGame::GravityTick(TNanoseconds at)
{
    if (FHabits.LockDelay > 0 && FSession.Game().HasPiece()) {
        TGame tried = FSession.Game();
        if (!tried.StepDown()) {
            // Resting: it locks once the delay has passed, unless a key moves it first.
            if (!FTimers[LockTimer].Running())
                FTimers[LockTimer].Set(at, FHabits.LockDelay);
            return;
        }
    }
    Changed(FSession.Gravity(), at);
}

void TRaceGame::StartGame(TNanoseconds at)
{
    const bool started = FSession.Start();
    if (started && FOptions.GravityClock == TGravityClock::Steady)
        ArmGravity(at);
    Changed(started, at);
}

void TRaceGame::Changed(bool newPiece, TNanoseconds at)
{
    if (FSession.DealDue() && !FTimers[DealTimer].Running())
        FTimers[DealTimer].Set(at, FHabits.DealDelay);
    if (newPiece || !FSession.Game().HasPiece())
        FTimers[LockTimer].Kill();
    if (newPiece) {
        if (FOptions.GravityClock == TGravityClock::Piece)
            ArmGravity(at);
        StartFaults(at);
    }
    if (!FOver && FSession.Ended()) {
        FSession.Finish();
        End(at);
    }
}

void TRaceGame::ArmGravity(TNanoseconds at)
{
    if (FOptions.GravityMs > 0)
        FTimers[GravityTimer].Set(at, Milliseconds(FOptions.GravityMs));
}

void TRaceGame::StartFaults(TNanoseconds at)
{
    const TAppearanceFaults due = FSession.FaultsOnAppearance();
    if (due.Close) {
        FSession.Close();
        FWindowOpen = false;
        // The system answers the keys still queued for a window that has gone.
        FKeysAnswered += static_cast<int>(FKeys.size());
        FKeys.clear();
        End(at);
        return;
    }
    if (due.MinimiseMs > 0) {
        FMinimised = true;
        FSession.Minimised();
        FTimers[RestoreTimer].Set(at, Milliseconds(due.MinimiseMs));
    }
    if (due.PauseMs > 0) {
        FSession.Pause();
        FTimers[GravityTimer].Kill();
        FTimers[ResumeTimer].Set(at, Milliseconds(due.PauseMs));
    }
}

void TRaceGame::End(TNanoseconds at)
{
    for (TCoalescingTimer& timer : FTimers)
        timer.Kill();
    FOver = true;
    FOverAt = at;
}

TColor TRaceGame::PixelAt(int x, int y) const
{
    if (!FWindowOpen || FMinimised || x < 0 || y < 0 || x >= FLayout.ClientWidth || y >= FLayout.ClientHeight)
        return InvalidColor;
    // The pause screen's caption is left out: where a read meets it, it reads as filled, as
    // the screen's own colour does.
    if (FSession.Paused())
        return AsPixel(FOptions.PauseColor);
    const TPoint point{x, y};
    if (FLayout.Board.Contains(point))
        return BoardPixel(x, y);
    if (FOptions.Frame > 0 && FLayout.FrameOuter.Contains(point) && !FLayout.FrameInner.Contains(point))
        return AsPixel(FOptions.FrameColor);
    // The score text lies right of the frame, where no read of the program goes.
    return AsPixel(FOptions.Background);
}

TColor TRaceGame::BoardPixel(int x, int y) const
{
    const int column = (x - FLayout.Board.Left) / FLayout.CellWidth;
    const int row = (y - FLayout.Board.Top) / FLayout.CellHeight;
    const std::uint8_t cell = FSession.Game().CellAt(row, column);
    if (cell == TGame::EmptyCell)
        return AsPixel(FOptions.EmptyColor);
    const TRect place = FLayout.Cell(row, column);
    return AsPixel(BlockPixel(CellColors(cell), x - place.Left, y - place.Top, FLayout.CellWidth, FLayout.CellHeight));
}

} // namespace tessolan
