#include "lab/duration_text.h"

#include "base/number_text.h"

namespace tessolan {

namespace {

constexpr TNanoseconds Hour = 3600 * 1000 * NanosecondsPerMillisecond;

} // namespace

std::optional<TNanoseconds> ParseDuration(std::string_view text, TNanoseconds unit)
{
    const std::size_t point = text.find('.');
    const std::optional<TNanoseconds> whole = ParseDigits<TNanoseconds>(text.substr(0, point));
    if (!whole || *whole > Hour / unit)
        return std::nullopt;
    TNanoseconds value = *whole * unit;
    if (point == std::string_view::npos)
        return value;
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty())
        return std::nullopt;
    TNanoseconds place = unit;
    for (const char digit : fraction) {
        if (digit < '0' || digit > '9' || place % 10 != 0)
            return std::nullopt;
        place /= 10;
        value += (digit - '0') * place;
    }
    if (value > Hour)
        return std::nullopt;
    return value;
}

std::string DurationText(TNanoseconds value, TNanoseconds unit)
{
    std::string text = std::to_string(value / unit);
    if (value % unit == 0)
        return text;
    std::string fraction = std::to_string(unit + value % unit).substr(1);
    while (fraction.back() == '0')
        fraction.pop_back();
    return text + "." + fraction;
}

} // namespace tessolan
