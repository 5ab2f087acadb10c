#pragma once

#include "base/clock.h"

namespace tessolan::test {

// A clock that moves only when told.
class TFakeClock final : public IClock {
public:
    TDuration Now() override { return Time; }

    TDuration Time{};
};

} // namespace tessolan::test
