#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>

#include "base/clock.h"
#include "gamelink/window_system.h"
#include "lab/coalescing_timer.h"
#include "lab/event_queue.h"
#include "standin/standin_layout.h"
#include "standin/standin_machine.h"
#include "standin/standin_options.h"
#include "standin/standin_picture.h"
#include "standin/standin_session.h"

namespace tessolan {

// What a game may do that the stand-in window does not, to try the program against.
struct TGameHabits {
    // The game's thread is busy for BusyLength every BusyEvery: its timers and keys wait.
    TDuration BusyEvery{};
    TDuration BusyLength{};
    // The next piece comes this long after one lands.
    TDuration DealDelay{};
    // A piece that cannot fall further locks this long after gravity found it so.
    TDuration LockDelay{};
    // Gravity steps on its own clock, between keys queued before it fell due.
    bool GravityBetweenKeys = false;
};

// The game's window as a pixel read finds it at one moment; kept, it still shows that moment.
class TGameScreen {
public:
    TGameScreen() = default;
    TGameScreen(std::shared_ptr<const TPictureRaster> raster, bool readable)
        : FRaster(std::move(raster)),
          FReadable(readable)
    {
    }

    // A client pixel as a pixel read returns it, InvalidColor where it cannot be read.
    TColor PixelAt(int x, int y) const;

private:
    std::shared_ptr<const TPictureRaster> FRaster;
    bool FReadable = false;
};

// The stand-in game's window on a race's clock: the stand-in's machine hosted on the game's
// thread as the window runs it, with the window's timers and message queue. What the game does
// next, a timer's tick or a key's handling, waits on the race's queue.
class TRaceGame final : private IStandinHost {
public:
    // The window shows from time 0; its first piece comes at startAt. Each key takes
    // keyLatency to handle, from when it was sent or the game was free to take it, whichever
    // is later; timer ticks wait while keys are queued.
    // The options' seed must be set; log may be null.
    TRaceGame(TEventQueue& queue, const TStandinOptions& options, TDuration startAt, TDuration keyLatency,
              std::ostream* log, const TGameHabits& habits = {});
    TRaceGame(const TRaceGame&) = delete;
    TRaceGame& operator=(const TRaceGame&) = delete;

    // A client pixel as a pixel read returns it now, InvalidColor where it cannot be read.
    TColor PixelAt(int x, int y) const { return Screen().PixelAt(x, y); }
    // The whole window as pixel reads find it now.
    TGameScreen Screen() const;
    TSize ClientSize() const { return {FLayout.ClientWidth, FLayout.ClientHeight}; }
    bool WindowOpen() const { return FWindowOpen; }
    bool Minimised() const { return FMinimised; }

    // A key sent now. The system answers one sent to a window that has gone at once.
    void KeySent(std::uint8_t key);
    // Keys handled, or answered for the game when its window went with keys still queued.
    int KeysAnswered() const { return FKeysAnswered; }

    // The game has ended or its window has closed: its log is complete.
    bool Over() const { return FOver; }
    TDuration OverAt() const { return FOverAt; }

private:
    static constexpr std::size_t TimerCount = static_cast<std::size_t>(TStandinTimer::Count);

    struct TQueuedKey {
        std::uint8_t Key = 0;
        TDuration SentAt{};
    };

    // What the game does next and when: a timer's tick, or else the key at the front of the
    // queue, taken at KeyTaken.
    struct TStep {
        TDuration At{};
        std::optional<TStandinTimer> Timer;
        TDuration KeyTaken{};
    };

    std::optional<TStep> NextStep() const;
    // Puts what the game does next on the queue, in place of what was there.
    void Schedule();
    void Run(const TStep& step);
    // The game takes the key at the front of the queue at this time.
    void HandleKey(TDuration taken);
    void Tick(TStandinTimer timer, TDuration at);
    // The first moment from `at` on when the game's thread is not busy.
    TDuration NotBusy(TDuration at) const;
    TCoalescingTimer& Timer(TStandinTimer timer) { return FTimers[static_cast<std::size_t>(timer)]; }

    void SetTimer(TStandinTimer timer, TDuration interval) override;
    void KillTimer(TStandinTimer timer) override;
    void Minimise() override;
    void Restore() override;
    void Close() override;
    void Repaint() override;
    void GameOver() override;

    TStandinOptions FOptions;
    TStandinLayout FLayout;
    TStandinSession FSession;
    TDuration FKeyLatency;
    TGameHabits FHabits;
    TEventQueue& FQueue;
    std::optional<TEventQueue::TEventId> FNext;
    TStandinMachine FMachine;
    // The time on the game's thread of what the machine does now. A hang shorter than the key
    // latency lets a tick come before the key that brought the hang.
    TDuration FNow{};
    std::array<TCoalescingTimer, TimerCount> FTimers{};
    std::deque<TQueuedKey> FKeys;
    TDuration FLastKeyHandledAt{};
    TDuration FAsleepUntil{};
    int FKeysAnswered = 0;
    bool FWindowOpen = true;
    bool FMinimised = false;
    // The picture as last painted, laid out afresh when next read; a screen kept from before
    // holds on to the picture it showed.
    mutable std::shared_ptr<const TPictureRaster> FScreen;
    mutable bool FScreenStale = true;
    bool FOver = false;
    TDuration FOverAt{};
};

} // namespace tessolan
