/*
 * Keeps a caption and paints it as one line in the parent's font. With auto-size on, the bounds
 * are measured again from each new caption.
 */
#include "controls/label.h"

#include "controls/win_control.h"
#include "win32/gdi_handles.h"

namespace tessolan {

TLabel::TLabel(TWinControl& parent, const TLabelSettings& settings)
    : TControl(parent, settings.Bounds),
      FCaption(settings.Caption),
      FAlignment(settings.Alignment),
      FAutoSize(settings.AutoSize)
{
    AdjustSize();
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    // AdjustSize alone is not enough: without auto-size, or when the new text measures the same,
    // the bounds stay equal and nothing would be repainted.
    Invalidate();
    AdjustSize();
}

void TLabel::AdjustSize()
{
    if (!FAutoSize)
        return;
    const TSize extent = Parent().TextExtent(FCaption);
    SetBounds({Left(), Top(), extent.Width, extent.Height});
}

void TLabel::Paint(HDC dc)
{
    const TSelection font(dc, Parent().Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const TRect bounds = Bounds().Rect();
    RECT area{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    const UINT alignment = FAlignment == TAlignment::taCenter ? DT_CENTER : DT_LEFT;
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the letter after it.
    DrawTextA(dc, FCaption.c_str(), static_cast<int>(FCaption.size()), &area, alignment | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace tessolan
