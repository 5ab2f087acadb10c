/*
 * Turns key codes into comma-joined names and back. Both directions go through KeyName: KeyNames
 * appends its result, and ParseKeyNames looks for the arrow whose KeyName equals the text.
 */
#include "rules/keys.h"

#include <algorithm>

namespace tessolan {

namespace {

constexpr std::uint8_t ArrowKeys[] = {KeyLeft, KeyUp, KeyRight, KeyDown};

const char* KeyName(std::uint8_t key)
{
    switch (key) {
    case KeyLeft:
        return "LEFT";
    case KeyUp:
        return "UP";
    case KeyRight:
        return "RIGHT";
    case KeyDown:
        return "DOWN";
    default:
        return "?";
    }
}

} // namespace

std::string KeyNames(std::span<const std::uint8_t> keys)
{
    std::string names;
    for (std::uint8_t key : keys) {
        if (!names.empty())
            names += ',';
        names += KeyName(key);
    }
    return names;
}

std::optional<std::vector<std::uint8_t>> ParseKeyNames(std::string_view names)
{
    std::vector<std::uint8_t> keys;
    // KeyNames writes an empty list as an empty text; without this case the loop would look up an
    // empty name and refuse it.
    if (names.empty())
        return keys;
    for (;;) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        const auto key = std::ranges::find_if(ArrowKeys, [name](std::uint8_t arrow) { return name == KeyName(arrow); });
        if (key == std::end(ArrowKeys))
            return std::nullopt;
        keys.push_back(*key);
        if (comma == std::string_view::npos)
            return keys;
        // Steps past the comma, so "UP," leaves an empty name, which matches no arrow and fails
        // the whole text.
        names.remove_prefix(comma + 1);
    }
}

} // namespace tessolan
