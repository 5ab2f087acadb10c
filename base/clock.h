#pragma once

#include <chrono>

namespace tessolan {

// A moment or a span of time; a moment counts from the start of the clock that gave it.
using TDuration = std::chrono::nanoseconds;

// Where the program reads the time: a monotonic clock in the program, the virtual clock of
// the lab's timing model, a fake in tests.
class IClock {
public:
    virtual TDuration Now() = 0;

protected:
    ~IClock() = default;
};

// The program's clock: monotonic, never set back.
class TSteadyClock final : public IClock {
public:
    TDuration Now() override
    {
        return std::chrono::duration_cast<TDuration>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace tessolan
