#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace tessolan {

namespace number_text_detail {

// from_chars takes no '+' and no spaces, and a '-' only for a signed T.
template <std::integral T>
std::optional<T> ParseWholeText(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace number_text_detail

// A whole text of decimal digits as a T: no sign, no spaces, nothing after the digits and
// nothing beyond T's range. Callers check their own bounds and say what they expected.
template <std::integral T>
std::optional<T> ParseDigits(std::string_view text)
{
    if (text.starts_with('-'))
        return std::nullopt;
    return number_text_detail::ParseWholeText<T>(text);
}

// The same with an optional leading '-'.
template <std::signed_integral T>
std::optional<T> ParseSignedDigits(std::string_view text)
{
    return number_text_detail::ParseWholeText<T>(text);
}

} // namespace tessolan
