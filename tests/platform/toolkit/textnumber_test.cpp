/*
 * Pins down three text-to-number readers. leadingInteger and leadingNumber read a number at the
 * start of the text after blanks, with sign, fraction and exponent, and give 0 when none is there;
 * hex, "inf" and "nan" spellings also read as 0. plainInteger accepts only a whole string of
 * digits with an optional minus.
 */
#include "platform/toolkit/textnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(LeadingInteger, ReadsTheLeadingDecimalNumberTruncated)
{
    // leadingInteger reads a decimal number and truncates it toward zero, giving 0 when the result
    // leaves int range. So "1.5e3x" gives 1500, "-0.5" gives 0, and both "1e10" and "2147483648"
    // give 0. INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int
    // literal.
    static const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"-7", -7},
        {"+5", 5},
        {"  42", 42},
        {"12.9", 12},
        {"-12.9", -12},
        {"-0.5", 0},
        {"1e10", 0},
        {"1.5e3x", 1500},
        {"0x10", 0},
        {".5", 0},
        {"abc", 0},
        {"", 0},
        {"inf", 0},
        {"nan", 0},
        {"-", 0},
        {"16777215", 16777215},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.expected) << c.text;
}

TEST(LeadingNumber, ReadsSignDigitsFractionAndExponent)
{
    static const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"2.75", 2.75}, {"-2.75x", -2.75}, {" \t.5", 0.5}, {"1e+20", 1e20}, {"49.048", 49.048},
        {"abc", 0},     {"inf", 0},        {"nan", 0},     {"0x1p3", 0},    {"+", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected) << c.text;
    // An exponent beyond double range gives infinity, unlike the spelled-out "inf", which reads as
    // 0.
    EXPECT_TRUE(std::isinf(leadingNumber("1e999")));
}

TEST(PlainInteger, TakesOnlyAWholeNumberThatFitsAnInt)
{
    static const struct {
        const char *text;
        std::optional<int> expected;
    } cases[] = {
        {"0", 0},
        {"-1500", -1500},
        {"999999999", 999999999},
        {"1234567890", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
    };
    // The ten-digit 1234567890 is refused even though it fits an int, while the nine-digit
    // 999999999 is accepted. A plus sign, blanks, trailing text and exponents are all refused.
    for (const auto &c : cases)
        EXPECT_EQ(plainInteger(c.text), c.expected) << c.text;
}

} // namespace
