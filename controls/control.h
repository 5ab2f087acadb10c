#pragma once

#include <windows.h>

#include "base/geometry.h"
#include "controls/events.h"

namespace tessolan {

class TWinControl;

// A windowless control: a rectangle of its parent window that the parent paints and
// hit-tests. It joins its parent when made and leaves it when destroyed, so the parent
// paints its controls in the order in which they were made.
class TControl : public TMouseTarget {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const TBounds& Bounds() const { return FBounds; }
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    void SetBounds(TBounds bounds);

    bool Visible() const { return FVisible; }
    bool Enabled() const { return FEnabled; }

    // Draws the control on dc, in its parent's client coordinates.
    virtual void Paint(HDC dc) = 0;

    // The pointer came over the control, or left it.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // The mouse capture was taken away before the button was released.
    virtual void CancelMode() {}

protected:
    TControl(TWinControl& parent, TBounds bounds, bool visible = true, bool enabled = true);

    TWinControl& Parent() const { return FParent; }
    void Invalidate() const;

private:
    TWinControl& FParent;
    TBounds FBounds;
    bool FVisible;
    bool FEnabled;
};

} // namespace tessolan
