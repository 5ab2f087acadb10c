#pragma once

#include "base/clock.h"

namespace tessolan {

// The one clock of a race. Only the program's calls to the window system take time on it;
// between its timer ticks the program's thread waits and the clock jumps to the next.
struct TVirtualClock final : IClock {
    TDuration Time{};

    TDuration Now() override { return Time; }
};

} // namespace tessolan
