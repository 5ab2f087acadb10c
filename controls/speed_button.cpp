/*
 * Turns mouse calls into three flags, tracking, pressed and hot, which SetState stores and Paint
 * draws. Painting uses the parent's coordinates, while the mouse handlers get points relative to
 * the button's own corner.
 */
#include "controls/speed_button.h"

namespace tessolan {

TSpeedButton::TSpeedButton(TWinControl& parent, const TSpeedButtonSettings& settings)
    : TControl(parent, settings.Bounds)
{
    if (settings.Glyph != nullptr)
        FGlyph.LoadFromResourceName(settings.Glyph);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph)
{
    FGlyph.Assign(glyph);
    Invalidate();
}

void TSpeedButton::Paint(HDC dc)
{
    const TRect bounds = Bounds().Rect();
    RECT edge{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    if (FPressed)
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    else if (FHot)
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    // A held button moves its glyph one pixel right and down: a 16-pixel glyph in a 24-pixel
    // button starts at 4, or at 5 while pressed.
    const int offset = FPressed ? 1 : 0;
    const int x = bounds.Left + (Bounds().Width - FGlyph.Width()) / 2 + offset;
    const int y = bounds.Top + (Bounds().Height - FGlyph.Height()) / 2 + offset;
    FGlyph.Draw(dc, x, y);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TMouseTarget::MouseDown(button, shift, x, y);
    if (button == TMouseButton::mbLeft)
        SetState(true, true, FHot);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    TMouseTarget::MouseMove(shift, x, y);
    // While a press is tracked, dragging off the button raises it and dragging back sinks it
    // again.
    if (FTracking)
        SetState(true, Contains(x, y), FHot);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TMouseTarget::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !FTracking)
        return;
    const bool clicked = Contains(x, y);
    // The state is reset before the handler runs, so the button is already up during OnClick.
    SetState(false, false, FHot);
    if (clicked && OnClick)
        OnClick();
}

void TSpeedButton::MouseEnter()
{
    SetState(FTracking, FPressed, true);
}

void TSpeedButton::MouseLeave()
{
    SetState(FTracking, FPressed, false);
}

void TSpeedButton::CancelMode()
{
    // Tracking ends here without a click, so a release that comes later is ignored by MouseUp.
    SetState(false, false, FHot);
}

bool TSpeedButton::Contains(int x, int y) const
{
    return x >= 0 && x < Bounds().Width && y >= 0 && y < Bounds().Height;
}

void TSpeedButton::SetState(bool tracking, bool pressed, bool hot)
{
    // Mouse moves come often; the button is repainted when a flag really changes.
    if (tracking == FTracking && pressed == FPressed && hot == FHot)
        return;
    FTracking = tracking;
    FPressed = pressed;
    FHot = hot;
    Invalidate();
}

} // namespace tessolan
