/*
 * Ties a windowless control to its parent, which it joins and leaves with its own lifetime and
 * which it asks to repaint its area.
 */
#include "controls/control.h"

#include "controls/win_control.h"

namespace tessolan {

TControl::TControl(TWinControl& parent, TBounds bounds, bool visible, bool enabled)
    : FParent(parent),
      FBounds(bounds),
      FVisible(visible),
      FEnabled(enabled)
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
    // Both areas need repainting: the old one before the bounds change, the new one after.
    Invalidate();
    FBounds = bounds;
    Invalidate();
}

void TControl::Invalidate() const
{
    if (FVisible)
        FParent.InvalidateArea(FBounds.Rect());
}

} // namespace tessolan
