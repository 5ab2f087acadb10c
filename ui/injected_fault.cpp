#include "ui/injected_fault.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tessolan {

TInjectedFault::TInjectedFault()
{
#ifdef TESSOLAN_TEST_HOOKS
    const char* ticks = std::getenv("TESSOLAN_THROW_IN_PLAY_TICKS");
    if (ticks == nullptr || std::sscanf(ticks, "%ld,%ld", &FFirst, &FCount) != 2 || FFirst < 1 || FCount < 0)
        FCount = 0;
#endif
}

void TInjectedFault::PlayTick()
{
    if (FCount == 0)
        return;
    ++FTick;
    if (FTick >= FFirst && FTick < FFirst + FCount)
        throw std::runtime_error("Injected fault in play tick " + std::to_string(FTick) + ".");
}

} // namespace tessolan
