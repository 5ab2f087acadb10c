#include "controls/control.h"

#include "controls/win_control.h"

namespace tessolan {

TControl::TControl(TWinControl& parent, TBounds bounds, bool visible, bool enabled)
    : FParent(parent), FBounds(bounds), FVisible(visible), FEnabled(enabled)
{
    FParent.InsertControl(*this);
}

TControl::~TControl()
{
    FParent.RemoveControl(*this);
}

void TControl::SetBounds(TBounds bounds)
{
    if (bounds == FBounds)
        return;
    Invalidate();
    FBounds = bounds;
    Invalidate();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(button, shift, x, y);
}

void TControl::Invalidate() const
{
    if (FVisible)
        FParent.InvalidateArea(FBounds.Rect());
}

} // namespace tessolan
