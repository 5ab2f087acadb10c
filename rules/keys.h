#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessolan {

// Virtual-key codes of the arrow keys that steer the game.
inline constexpr std::uint8_t KeyLeft = 0x25;
inline constexpr std::uint8_t KeyUp = 0x26;
inline constexpr std::uint8_t KeyRight = 0x27;
inline constexpr std::uint8_t KeyDown = 0x28;

// The keys' names joined by commas ("UP,UP,RIGHT,DOWN"), for logs and the lab.
std::string KeyNames(std::span<const std::uint8_t> keys);
// The arrow keys of such a text; nothing when any name is not an arrow key's.
std::optional<std::vector<std::uint8_t>> ParseKeyNames(std::string_view names);

} // namespace tessolan
