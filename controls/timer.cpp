#include "controls/timer.h"

#include "controls/form.h"

namespace tessolan {

TTimer::TTimer(TForm& owner, TTimerSettings settings)
    : FOwner(owner), FId(owner.InsertTimer(*this)), FInterval(settings.Interval), FEnabled(settings.Enabled)
{
    if (FEnabled)
        Arm();
}

TTimer::~TTimer()
{
    Disarm();
    FOwner.RemoveTimer(*this);
}

void TTimer::SetEnabled(bool enabled)
{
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
    if (FEnabled && OnTimer)
        OnTimer();
}

void TTimer::Arm()
{
    if (FInterval > 0)
        SetTimer(FOwner.Handle(), FId, FInterval, nullptr);
    else
        Disarm();
}

void TTimer::Disarm()
{
    KillTimer(FOwner.Handle(), FId);
}

} // namespace tessolan
