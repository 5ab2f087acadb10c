#pragma once

#include <windows.h>

#include "controls/control.h"

namespace tessolan {

// An etched line along the top edge of its bounds: the shadow colour on the first row,
// the highlight colour on the second.
class TBevel final : public TControl {
public:
    TBevel(TWinControl& parent, TBounds bounds) : TControl(parent, bounds) {}

    void Paint(HDC dc) override;
};

} // namespace tessolan
