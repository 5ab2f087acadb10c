/*
 * Drives a system timer from two conditions, the enabled flag and the existence of the form's
 * window. Whichever comes last arms it, through SetEnabled or OwnerCreated.
 */
#include "controls/timer.h"

#include "controls/form.h"

namespace tessolan {

TTimer::TTimer(TForm& owner, TTimerSettings settings)
    : FOwner(owner),
      FId(owner.InsertTimer(*this)),
      FInterval(settings.Interval),
      FEnabled(settings.Enabled)
{
}

TTimer::~TTimer()
{
    Disarm();
    FOwner.RemoveTimer(*this);
}

void TTimer::SetEnabled(bool enabled)
{
    // Arming again would restart the running interval, so an unchanged state returns early.
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    if (FEnabled)
        Arm();
    else
        Disarm();
}

void TTimer::Tick() const
{
    // KillTimer leaves a WM_TIMER that is already queued, so the flag is tested again here.
    if (FEnabled && OnTimer)
        OnTimer();
}

void TTimer::OwnerCreated()
{
    if (FEnabled)
        Arm();
}

void TTimer::Arm()
{
    // Without a window, SetTimer would make a timer of the thread instead.
    if (FOwner.Handle() != nullptr)
        SetTimer(FOwner.Handle(), FId, FInterval, nullptr);
}

void TTimer::Disarm()
{
    if (FOwner.Handle() != nullptr)
        KillTimer(FOwner.Handle(), FId);
}

} // namespace tessolan
