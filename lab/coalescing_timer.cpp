#include "lab/coalescing_timer.h"

namespace tessolan {

void TCoalescingTimer::Set(TNanoseconds at, TNanoseconds period)
{
    FOrigin = at;
    FPeriod = period;
    FNextDue = at + period;
    FRunning = true;
}

void TCoalescingTimer::Take(TNanoseconds at)
{
    FNextDue = FOrigin + ((at - FOrigin) / FPeriod + 1) * FPeriod;
}

} // namespace tessolan
