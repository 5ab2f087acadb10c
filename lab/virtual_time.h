#pragma once

#include <cstdint>

#include "base/clock.h"

namespace tessolan {

// Time on a race's clock, in nanoseconds from its start.
using TNanoseconds = std::int64_t;

inline constexpr TNanoseconds NanosecondsPerMicrosecond = 1000;
inline constexpr TNanoseconds NanosecondsPerMillisecond = 1000 * NanosecondsPerMicrosecond;

// The one clock of a race. Only the program's calls to the window system take time on it;
// between its timer ticks the program's thread waits and the clock jumps to the next.
struct TVirtualClock final : IClock {
    TNanoseconds Time = 0;

    TDuration Now() override { return TDuration(Time); }
};

} // namespace tessolan
