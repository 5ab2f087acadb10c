#pragma once

#include <string>
#include <vector>

#include "controls/native_control.h"

namespace tessolan {

// Read-only text of several lines, word-wrapped, with a vertical scroll bar.
class TMemo final : public TNativeControl {
public:
    TMemo(TWinControl& parent, TBounds bounds, const std::vector<std::string>& lines);
};

} // namespace tessolan
