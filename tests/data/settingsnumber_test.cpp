/*
 * Checks that formatSettingsNumber writes six significant digits in general notation, using an
 * exponent for large or tiny values and dropping a negative zero's sign. It also checks that
 * parseSettingsNumber reads the longest leading decimal number.
 */
#include "data/settingsnumber.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(SettingsNumbers, writtenInGeneralNotationWithSixDigits) {
    const std::pair<double, const char*> cases[] = {
        {1200, "1200"},
        {0.8, "0.8"},
        {0.025, "0.025"},
        {-3, "-3"},
        {1234567, "1.23457e+06"},
        {123456, "123456"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.0, "0"},
        {40000, "40000"},
        {4294967295.0, "4.29497e+09"},
        {1.275, "1.275"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatSettingsNumber(value), text);
    }
}

// Text after the number is ignored: a comma is not a decimal point, and an exponent without digits
// is left out. Hex, inf, nan and an overflowing 1e999 all read as 0.
TEST(SettingsNumbers, readAsTheLongestLeadingDecimalNumber) {
    const std::pair<const char*, double> cases[] = {
        {"1200", 1200},
        {"12abc", 12},
        {" \t 7", 7},
        {"abc", 0},
        {"", 0},
        {"-3", -3},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"5.", 5},
        {"-.5e1", -5},
        {"1.23457e+006", 1234570},
        {"1.23457e+06", 1234570},
        {"1e", 1},
        {"1e+", 1},
        {"2E-3x", 0.002},
        {".", 0},
        {"-", 0},
        {"0x10", 0},
        {"1,5", 1},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(parseSettingsNumber(text), value) << '"' << text << '"';
    }
}

}  // namespace
