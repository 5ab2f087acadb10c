/*
 * Drives a session from key-downs and timer ticks. Most events end in Changed, which sets and
 * kills timers, commits the faults due for a new piece, repaints and notices the end of the game.
 * FRunning records which timers are set, so timers must be set and killed through Set and Kill,
 * not directly on the host.
 */
#include "standin/standin_machine.h"

namespace tessolan {

TStandinMachine::TStandinMachine(const TStandinOptions& options, TStandinSession& session, IStandinHost& host,
                                 const TStandinHabits& habits)
    : FOptions(options),
      FSession(session),
      FHost(host),
      FHabits(habits)
{
    FSession.DealOnLanding(habits.DealDelay.count() == 0);
}

void TStandinMachine::Open(std::chrono::nanoseconds startDelay)
{
    if (startDelay.count() > 0) {
        Set(TStandinTimer::Start, startDelay);
        Changed(false);
    } else {
        StartGame();
    }
}

std::chrono::milliseconds TStandinMachine::HangBefore(std::uint8_t key)
{
    const int hangMs = FSession.HangBefore(key);
    // Stays set until KeyDown clears it, so a second call that returns 0 does not lose the hang.
    FAsleep = FAsleep || hangMs > 0;
    return std::chrono::milliseconds(hangMs);
}

void TStandinMachine::KeyDown(std::uint8_t key)
{
    // Other keys return before the wake-up below, so the session hears of it at the next arrow.
    if (!IsArrowKey(key))
        return;
    if (FAsleep) {
        FAsleep = false;
        FSession.Awake();
    }
    Changed(FSession.Key(key));
}

void TStandinMachine::Tick(TStandinTimer timer)
{
    // Only gravity repeats; the others are killed at their first tick.
    if (timer != TStandinTimer::Gravity)
        Kill(timer);
    // A one-shot timer is already stopped here, so a handler that sets it again is not undone.
    switch (timer) {
    case TStandinTimer::Gravity:
        GravityTick();
        break;
    case TStandinTimer::Start:
        StartGame();
        break;
    case TStandinTimer::Restore:
        FHost.Restore();
        FHost.Repaint();
        FSession.Restored();
        break;
    case TStandinTimer::Resume:
        FSession.Resume();
        ArmGravity();
        FHost.Repaint();
        break;
    case TStandinTimer::Deal:
        Changed(FSession.Deal());
        break;
    case TStandinTimer::Lock:
        Changed(FSession.Gravity());
        break;
    case TStandinTimer::Count:
        break;
    }
}

void TStandinMachine::StartGame()
{
    const bool started = FSession.Start();
    // The piece clock is armed in Changed instead, at each new piece.
    if (started && FOptions.GravityClock == TGravityClock::Steady)
        ArmGravity();
    Changed(started);
}

void TStandinMachine::GravityTick()
{
    if (FHabits.LockDelay.count() > 0 && FSession.Game().HasPiece()) {
        // The step is tried on a copy, so the session's game stays as it was. A piece that can
        // still fall goes on to the real step below.
        TGame tried = FSession.Game();
        if (!tried.StepDown()) {
            // Resting: it locks once the delay has passed, unless a key moves it first.
            if (!Running(TStandinTimer::Lock))
                Set(TStandinTimer::Lock, FHabits.LockDelay);
            return;
        }
    }
    Changed(FSession.Gravity());
}

void TStandinMachine::Changed(bool newPiece)
{
    // Without the Running check, a key pressed while the deal is pending would restart the delay.
    if (FSession.DealDue() && !Running(TStandinTimer::Deal))
        Set(TStandinTimer::Deal, FHabits.DealDelay);
    // The lock wait belongs to one piece; left running, it would act on the next.
    if (newPiece || !FSession.Game().HasPiece())
        Kill(TStandinTimer::Lock);
    if (newPiece) {
        if (FOptions.GravityClock == TGravityClock::Piece)
            ArmGravity();
        if (!StartFaults())
            return;
    }
    FHost.Repaint();
    // FEnded lets later events repaint but keeps the finish below to one run.
    if (FEnded || !FSession.Ended())
        return;
    FEnded = true;
    Kill(TStandinTimer::Gravity);
    // The summary is written as soon as the game ends, so a watcher of the log knows.
    FSession.Finish();
    FHost.GameOver();
}

void TStandinMachine::ArmGravity()
{
    // Setting the timer again restarts its interval: with the piece clock every new piece gets
    // a full one, with the steady clock only the first piece and the one a pause held.
    if (FOptions.GravityMs > 0)
        Set(TStandinTimer::Gravity, std::chrono::milliseconds(FOptions.GravityMs));
}

bool TStandinMachine::StartFaults()
{
    const TAppearanceFaults due = FSession.FaultsOnAppearance();
    if (due.Close) {
        FSession.Close();
        FHost.Close();
        return false;
    }
    if (due.MinimiseMs > 0) {
        FHost.Minimise();
        FSession.Minimised();
        Set(TStandinTimer::Restore, std::chrono::milliseconds(due.MinimiseMs));
    }
    if (due.PauseMs > 0) {
        FSession.Pause();
        // Must follow the arming of gravity in Changed or StartGame, or the pause would not hold
        // the piece. Resume then gives it a full interval.
        Kill(TStandinTimer::Gravity);
        Set(TStandinTimer::Resume, std::chrono::milliseconds(due.PauseMs));
    }
    return true;
}

void TStandinMachine::Set(TStandinTimer timer, std::chrono::nanoseconds interval)
{
    Running(timer) = true;
    FHost.SetTimer(timer, interval);
}

void TStandinMachine::Kill(TStandinTimer timer)
{
    if (!Running(timer))
        return;
    Running(timer) = false;
    FHost.KillTimer(timer);
}

} // namespace tessolan
