#pragma once

#include <functional>

#include "base/mouse.h"

namespace tessolan {

// Event handlers of the components. Mouse coordinates are client coordinates of the
// control that raised the event.
using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

} // namespace tessolan
