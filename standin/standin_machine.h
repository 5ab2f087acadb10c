#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "standin/standin_options.h"
#include "standin/standin_session.h"

namespace tessolan {

// The game window's timers; each but gravity fires once.
enum class TStandinTimer { Gravity, Start, Restore, Resume, Deal, Lock, Count };

// What the game's window does beyond its session: the stand-in window carries it out with the
// system, the lab's race on its virtual clock.
class IStandinHost {
public:
    // The timer fires every interval from now on, replacing any interval it had.
    virtual void SetTimer(TStandinTimer timer, std::chrono::nanoseconds interval) = 0;
    virtual void KillTimer(TStandinTimer timer) = 0;
    virtual void Minimise() = 0;
    virtual void Restore() = 0;
    // The window goes at once, in the middle of a piece, as when its user closes it.
    virtual void Close() = 0;
    // The picture changed: shown before the call returns.
    virtual void Repaint() = 0;
    // The game has ended and its log is complete.
    virtual void GameOver() = 0;

protected:
    ~IStandinHost() = default;
};

// Habits of a game that the stand-in window does not have, for the lab to try the program against.
struct TStandinHabits {
    // The next piece comes this long after one lands.
    std::chrono::nanoseconds DealDelay{0};
    // A piece that cannot fall further locks this long after gravity found it so.
    std::chrono::nanoseconds LockDelay{0};
};

// The game's window apart from the window: starts the game, runs gravity on its clock, takes
// keys, commits the faults asked for and tells its host what to do about them.
//
// A hang is its host's: before handing over a key the host asks HangBefore, and stops
// answering that long first (the window sleeps; the race holds its queue and timers).
class TStandinMachine {
public:
    TStandinMachine(const TStandinOptions& options, TStandinSession& session, IStandinHost& host,
                    const TStandinHabits& habits = {});
    TStandinMachine(const TStandinMachine&) = delete;
    TStandinMachine& operator=(const TStandinMachine&) = delete;

    // The window shows; its first piece comes after startDelay.
    void Open(std::chrono::nanoseconds startDelay);
    // How long the game stops answering before it takes this key; zero for not at all.
    std::chrono::milliseconds HangBefore(std::uint8_t key);
    // One key-down; any but the arrows does nothing.
    void KeyDown(std::uint8_t key);
    void Tick(TStandinTimer timer);

    const TStandinSession& Session() const { return FSession; }

private:
    void StartGame();
    void GravityTick();
    void Changed(bool newPiece);
    void ArmGravity();
    // False when the window closed.
    bool StartFaults();
    void Set(TStandinTimer timer, std::chrono::nanoseconds interval);
    void Kill(TStandinTimer timer);
    bool& Running(TStandinTimer timer) { return FRunning[static_cast<std::size_t>(timer)]; }

    const TStandinOptions& FOptions;
    TStandinSession& FSession;
    IStandinHost& FHost;
    TStandinHabits FHabits;
    std::array<bool, static_cast<std::size_t>(TStandinTimer::Count)> FRunning{};
    bool FAsleep = false;
    bool FEnded = false;
};

} // namespace tessolan
