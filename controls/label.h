#pragma once

#include <windows.h>

#include <string>

#include "controls/control.h"

namespace tessolan {

enum class TAlignment { taLeftJustify, taCenter };

struct TLabelSettings {
    TBounds Bounds;
    std::string Caption;
    TAlignment Alignment = TAlignment::taLeftJustify;
    // The width and height follow the caption.
    bool AutoSize = true;
};

// One line of text in the parent's font, drawn without a background.
class TLabel final : public TControl {
public:
    TLabel(TWinControl& parent, const TLabelSettings& settings);

    void SetCaption(const std::string& caption);

    void Paint(HDC dc) override;

private:
    void AdjustSize();

    std::string FCaption;
    TAlignment FAlignment;
    bool FAutoSize;
};

} // namespace tessolan
