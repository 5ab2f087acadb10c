/*
 * Loads the picture its settings name and paints it, unscaled, from the top-left corner of its
 * bounds.
 */
#include "controls/image.h"

namespace tessolan {

TImage::TImage(TWinControl& parent, const TImageSettings& settings)
    : TControl(parent, settings.Bounds, settings.Visible, settings.Enabled)
{
    TSize size;
    if (settings.Bitmap != nullptr) {
        FBitmap.LoadFromResourceName(settings.Bitmap);
        size = {FBitmap.Width(), FBitmap.Height()};
    }
    if (settings.Icon != nullptr) {
        FIcon.emplace(settings.Icon);
        size = {TIcon::Size, TIcon::Size};
    }
    // This has to follow the loading, which finds the size: 32 by 32 for an icon, 0 by 0 if no
    // picture is named.
    if (settings.AutoSize)
        SetBounds({Left(), Top(), size.Width, size.Height});
}

void TImage::Paint(HDC dc)
{
    // If both kinds are named, the icon wins here as it does for the size.
    if (FIcon)
        FIcon->Draw(dc, Left(), Top());
    else
        FBitmap.Draw(dc, Left(), Top());
}

} // namespace tessolan
