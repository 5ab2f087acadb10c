#pragma once

#include <functional>

#include "base/mouse.h"

namespace tessolan {

// Event handlers of the components. Mouse coordinates are client coordinates of the
// control that raised the event.
using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

// Whatever the mouse acts on: a window for the parts of it without a control, or a
// windowless control. Every mouse event reaches it through these functions, in its own
// coordinates; by default they run the handlers, and a control with a behaviour of its
// own extends them.
class TMouseTarget {
public:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y)
    {
        if (OnMouseDown)
            OnMouseDown(button, shift, x, y);
    }
    virtual void MouseMove(TShiftState shift, int x, int y)
    {
        if (OnMouseMove)
            OnMouseMove(shift, x, y);
    }
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y)
    {
        if (OnMouseUp)
            OnMouseUp(button, shift, x, y);
    }

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    ~TMouseTarget() = default;
};

} // namespace tessolan
