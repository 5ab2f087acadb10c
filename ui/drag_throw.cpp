#include "ui/drag_throw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessolan {

namespace {

// Clamped so that the window's far edge stays inside; where the window is larger than
// the area, the near edge wins because it is applied last.
int ClampToArea(int position, int extent, int areaStart, int areaEnd)
{
    return std::max(std::min(position, areaEnd - extent), areaStart);
}

// The direction of a screen movement with upward positive; between -pi/2 and 3pi/2.
double MovementAngle(int dx, int dy)
{
    if (dx == 0)
        return dy > 0 ? 3.0 * std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    const double angle = std::atan(static_cast<double>(-dy) / static_cast<double>(dx));
    return dx < 0 ? angle + std::numbers::pi : angle;
}

double MovementLength(int dx, int dy)
{
    const double x2 = static_cast<double>(dx) * dx;
    const double y2 = static_cast<double>(dy) * dy;
    return std::sqrt(x2 + y2);
}

} // namespace

void TDragThrow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FFloating = false;
    if (button == TMouseButton::mbLeft && shift.Contains(TShift::ssLeft)) {
        FDragX = x;
        FDragY = y;
        FDragging = true;
    }
}

std::optional<TPoint> TDragThrow::MouseMove(int x, int y, TPoint windowPos)
{
    if (!FDragging)
        return std::nullopt;
    const int dx = x - FDragX;
    const int dy = y - FDragY;
    if (dx != 0 || dy != 0) {
        FAngle = MovementAngle(dx, dy);
        FSpeed = MovementLength(dx, dy);
    }
    return TPoint{windowPos.X + dx, windowPos.Y + dy};
}

void TDragThrow::MouseUp()
{
    FDragging = false;
    FFloating = true;
}

std::optional<TPoint> TDragThrow::GlideTick(TPoint windowPos, TSize windowSize, const TWorkAreaReader& workArea)
{
    if (!FFloatEnabled || !FFloating)
        return std::nullopt;
    const TRect area = workArea();
    FSpeed += FSpeedDelta;
    if (FSpeed < 1.0) {
        FFloating = false;
        return std::nullopt;
    }
    const int x = windowPos.X + static_cast<int>(FSpeed * std::cos(FAngle));
    const int y = windowPos.Y - static_cast<int>(FSpeed * std::sin(FAngle));
    return TPoint{ClampToArea(x, windowSize.Width, area.Left, area.Right),
                  ClampToArea(y, windowSize.Height, area.Top, area.Bottom)};
}

} // namespace tessolan
