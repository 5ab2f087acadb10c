/*
 * Keeps due times on whole periods counted from the moment of setting, however late ticks are
 * taken.
 */
#include "lab/coalescing_timer.h"

namespace tessolan {

void TCoalescingTimer::Set(TDuration at, TDuration period)
{
    FOrigin = at;
    FPeriod = period;
    FNextDue = at + period;
    FRunning = true;
}

void TCoalescingTimer::Take(TDuration at)
{
    // With origin 0 and period 10, a tick taken at 25 makes the next due at 30.
    FNextDue = FOrigin + ((at - FOrigin) / FPeriod + 1) * FPeriod;
}

} // namespace tessolan
