#pragma once

#include <functional>
#include <optional>

#include "base/geometry.h"
#include "base/mouse.h"

namespace tessolan {

// Reads afresh the work area of the monitor the window is on.
using TWorkAreaReader = std::function<TRect()>;

// How the frameless main window is dragged by the mouse and thrown: after the release it
// glides on with the speed and direction of the last mouse movement, 5 pixels per tick
// slower each tick, kept inside the work area of its monitor. Idle, dragging and gliding
// exclude each other. The window itself is moved by the caller to the positions returned here.
class TDragThrow {
public:
    // Any press stops a glide; a left press starts a drag from the grab point (x, y), given
    // in the coordinates of the control that received the press.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);

    // During a drag, where the window goes: moved by the pointer's travel from the grab
    // point, which a movement with a length also records as the glide's speed and angle.
    std::optional<TPoint> MouseMove(int x, int y, TPoint windowPos);

    // Any release ends a drag and starts a glide from the last recorded movement.
    void MouseUp();

    // One glide step: the window's next position, or nothing when it stays (no glide, or
    // the glide has just run out).
    std::optional<TPoint> GlideTick(TPoint windowPos, TSize windowSize, const TWorkAreaReader& workArea);

    int DragX() const { return FDragX; }
    int DragY() const { return FDragY; }
    bool Dragging() const { return FDragging; }
    double Speed() const { return FSpeed; }
    // Counter-clockwise from the positive x axis, with upward on the screen positive.
    double Angle() const { return FAngle; }
    double SpeedDelta() const { return FSpeedDelta; }
    bool Floating() const { return FFloating; }
    bool FloatEnabled() const { return FFloatEnabled; }

private:
    int FDragX = 0;
    int FDragY = 0;
    bool FDragging = false;
    double FSpeed = 0.0;
    double FAngle = 0.0;
    double FSpeedDelta = -5.0;
    bool FFloating = false;
    bool FFloatEnabled = true;
};

} // namespace tessolan
