/*
 * Reads a range of play ticks from the environment once, at construction, then counts ticks and
 * throws inside that range.
 */
#include "ui/injected_fault.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/number_text.h"

namespace tessolan {

TInjectedFault::TInjectedFault()
{
#ifdef TESSOLAN_TEST_HOOKS
    const char* ticks = std::getenv("TESSOLAN_THROW_IN_PLAY_TICKS");
    if (ticks == nullptr)
        return;
    const std::string_view text(ticks);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return;
    const std::optional<long> first = ParseDigits<long>(text.substr(0, comma));
    const std::optional<long> count = ParseDigits<long>(text.substr(comma + 1));
    // Unless both numbers parse and the first is at least 1, FCount stays 0 and PlayTick returns
    // at once.
    if (first && count && *first >= 1) {
        FFirst = *first;
        FCount = *count;
    }
#endif
}

void TInjectedFault::PlayTick()
{
    if (FCount == 0)
        return;
    ++FTick;
    // With "3,2", ticks 3 and 4 throw, as 3 - 3 and 4 - 3 are below 2; 5 - 3 is not.
    if (FTick >= FFirst && FTick - FFirst < FCount)
        throw std::runtime_error("Injected fault in play tick " + std::to_string(FTick) + ".");
}

} // namespace tessolan
