#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace tessolan {

// A duration written in units (a microsecond, a millisecond) as a decimal number to the
// nanosecond: digits, optionally a point and more digits; no sign, no exponent. Nothing
// for any other text, a finer fraction, or more than an hour.
std::optional<TDuration> ParseDuration(std::string_view text, TDuration unit);

// The shortest such text of a duration.
std::string DurationText(TDuration value, TDuration unit);

} // namespace tessolan
