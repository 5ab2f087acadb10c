#pragma once

#include <windows.h>

#include "controls/bitmap.h"
#include "controls/control.h"

namespace tessolan {

struct TSpeedButtonSettings {
    TBounds Bounds;
    const char* Glyph = nullptr; // BITMAP resource
};

// A flat button that shows only its glyph, centred and see-through: a thin raised edge
// while the pointer is over it, a sunken one while it is held down. A left press and a
// release over it make a click.
class TSpeedButton final : public TControl {
public:
    TSpeedButton(TWinControl& parent, const TSpeedButtonSettings& settings);

    // Copies the picture into the glyph and shows it at once.
    void SetGlyph(const TBitmap& glyph);

    TNotifyEvent OnClick;

    void Paint(HDC dc) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CancelMode() override;

private:
    bool Contains(int x, int y) const;
    void SetState(bool tracking, bool pressed, bool hot);

    TBitmap FGlyph;
    bool FTracking = false; // a left press began on the button
    bool FPressed = false;  // ... and the pointer is over it
    bool FHot = false;
};

} // namespace tessolan
