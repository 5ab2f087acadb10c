/*
 * Checks that ParseDigits and ParseSignedDigits take a text only as a whole and only when its
 * value fits the requested type. One table runs through both functions for int, and a second test
 * tries the limits of other widths.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/number_text.h"

namespace tessolan {
namespace {

struct TIntCase {
    std::string_view Text;
    std::optional<int> Digits;
    std::optional<int> Signed;
};

// Holds no value, which is how both functions report a text they refuse.
constexpr std::optional<int> Rejected;

TEST(NumberText, ReadsAWholeTextOfDigitsAndASignOnlyWhereAllowed)
{
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int. The "-0" row shows that ParseDigits refuses the sign itself, even where the value would
    // be in range.
    const TIntCase cases[] = {
        {"0", 0, 0},
        {"15", 15, 15},
        {"007", 7, 7},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", Rejected, Rejected},
        {"99999999999999999999", Rejected, Rejected},
        {"-0", Rejected, 0},
        {"-5", Rejected, -5},
        {"-2147483648", Rejected, -2147483647 - 1},
        {"-2147483649", Rejected, Rejected},
        {"", Rejected, Rejected},
        {"-", Rejected, Rejected},
        {"+5", Rejected, Rejected},
        {"--5", Rejected, Rejected},
        {"- 5", Rejected, Rejected},
        {" 5", Rejected, Rejected},
        {"5 ", Rejected, Rejected},
        {"15px", Rejected, Rejected},
        {"1.5", Rejected, Rejected},
        {"0x10", Rejected, Rejected},
        {"wide", Rejected, Rejected},
    };
    for (const TIntCase& test : cases) {
        EXPECT_EQ(ParseDigits<int>(test.Text), test.Digits) << '"' << test.Text << '"';
        EXPECT_EQ(ParseSignedDigits<int>(test.Text), test.Signed) << '"' << test.Text << '"';
    }
}

TEST(NumberText, TheRangeIsTheTypes)
{
    // Each limit is paired with the value one past it, so wrapping around would show.
    EXPECT_EQ(ParseDigits<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseDigits<std::uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(ParseDigits<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseDigits<std::uint8_t>("255"), 255);
    EXPECT_EQ(ParseDigits<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(ParseSignedDigits<std::int8_t>("-128"), -128);
    EXPECT_EQ(ParseSignedDigits<std::int8_t>("128"), std::nullopt);
}

} // namespace
} // namespace tessolan
