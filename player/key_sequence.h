#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tessolan {

// The presses of one turn: at most 3 up, 5 sideways and the final down.
inline constexpr int MaxTurnKeys = 9;

struct TKeySequence {
    std::array<std::uint8_t, MaxTurnKeys> Keys{};
    int Count = 0;

    const std::uint8_t* begin() const { return Keys.data(); }
    const std::uint8_t* end() const { return Keys.data() + Count; }
    std::span<const std::uint8_t> View() const { return {Keys.data(), static_cast<std::size_t>(Count)}; }
};

// Up once per rotation slot, then left or right once per column between the spawn
// column and the chosen one, then down.
TKeySequence MakeKeySequence(int column, int rotation);

} // namespace tessolan
