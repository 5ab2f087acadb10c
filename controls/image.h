#pragma once

#include <windows.h>

#include <optional>

#include "controls/bitmap.h"
#include "controls/control.h"
#include "controls/icon.h"

namespace tessolan {

// Names one picture resource: a bitmap or an icon.
struct TImageSettings {
    TBounds Bounds;
    const char* Bitmap = nullptr;
    const char* Icon = nullptr;
    // The control takes the picture's size.
    bool AutoSize = false;
    bool Visible = true;
    bool Enabled = true;
};

// A picture on a form. A hidden, disabled image only holds its picture for others to use.
class TImage final : public TControl {
public:
    TImage(TWinControl& parent, const TImageSettings& settings);

    const TBitmap& Bitmap() const { return FBitmap; }

    void Paint(HDC dc) override;

private:
    TBitmap FBitmap;
    std::optional<TIcon> FIcon;
};

} // namespace tessolan
