#pragma once

#include <windows.h>

#include "controls/events.h"

namespace tessolan {

class TForm;

struct TTimerSettings {
    UINT Interval = 1000; // milliseconds
    bool Enabled = true;
};

// A timer of the system on its form's window: while enabled, OnTimer runs every Interval
// milliseconds, as often as the message loop gets to it. It starts with the form's window.
class TTimer {
public:
    TTimer(TForm& owner, TTimerSettings settings);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Setting the state the timer already has changes nothing.
    void SetEnabled(bool enabled);

    UINT_PTR Id() const { return FId; }
    void Tick() const;
    // The form's window exists: an enabled timer starts.
    void OwnerCreated();

    TNotifyEvent OnTimer;

private:
    void Arm();
    void Disarm();

    TForm& FOwner;
    UINT_PTR FId;
    UINT FInterval;
    bool FEnabled;
};

} // namespace tessolan
