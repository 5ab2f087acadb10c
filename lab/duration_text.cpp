/*
 * Converts between durations and decimal text in whole-number arithmetic, so no digit is lost to
 * rounding.
 */
#include "lab/duration_text.h"

#include <chrono>

#include "base/number_text.h"

namespace tessolan {

namespace {

constexpr TDuration Hour = std::chrono::hours(1);

} // namespace

std::optional<TDuration> ParseDuration(std::string_view text, TDuration unit)
{
    const std::size_t point = text.find('.');
    const std::optional<TDuration::rep> whole = ParseDigits<TDuration::rep>(text.substr(0, point));
    // Checked before multiplying, so that a huge number cannot overflow the product.
    if (!whole || *whole > Hour / unit)
        return std::nullopt;
    TDuration value = *whole * unit;
    if (point == std::string_view::npos)
        return value;
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty())
        return std::nullopt;
    TDuration place = unit;
    for (const char digit : fraction) {
        // In microseconds, place goes 1000, 100, 10, 1 ns; a fourth digit finds 1, which ten does
        // not divide, and is refused.
        if (digit < '0' || digit > '9' || place.count() % 10 != 0)
            return std::nullopt;
        place /= 10;
        value += (digit - '0') * place;
    }
    // The fraction can still pass the limit, as in 3600000.5 ms.
    if (value > Hour)
        return std::nullopt;
    return value;
}

std::string DurationText(TDuration value, TDuration unit)
{
    std::string text = std::to_string(value / unit);
    if (value % unit == TDuration::zero())
        return text;
    // Adding the unit keeps leading zeros: 1050 ns in microseconds leaves 50, 1000 + 50 gives
    // "1050", then "050", and the text is "1.05". This needs a unit that is a power of ten.
    std::string fraction = std::to_string((unit + value % unit).count()).substr(1);
    while (fraction.back() == '0')
        fraction.pop_back();
    return text + "." + fraction;
}

} // namespace tessolan
