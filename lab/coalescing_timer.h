#pragma once

#include <algorithm>

#include "base/clock.h"

namespace tessolan {

// A window timer as the system delivers it: it falls due every period from the moment it
// was set. A tick that falls due while its thread is busy waits, and however many periods
// pass meanwhile only one waits; once that tick is taken, the next falls due at the first
// whole period after it.
class TCoalescingTimer {
public:
    // The first tick falls due one period after at; the period is positive.
    void Set(TDuration at, TDuration period);
    void Kill() { FRunning = false; }
    bool Running() const { return FRunning; }

    TDuration NextDue() const { return FNextDue; }
    // When a thread that is free from then on gets the next tick.
    TDuration NextTick(TDuration free) const { return std::max(FNextDue, free); }
    // The thread takes the tick at this time, which is no earlier than it fell due.
    void Take(TDuration at);

private:
    TDuration FOrigin{};
    TDuration FPeriod{1};
    TDuration FNextDue{};
    bool FRunning = false;
};

} // namespace tessolan
