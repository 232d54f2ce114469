/*
 * Converts numbers between doubles and settings text without using the locale.
 * formatSettingsNumber writes general notation with six significant digits. parseSettingsNumber
 * reads the longest numeric beginning of a file line and falls back to 0.
 * parseSettingsNumberStrictly accepts a whole typed value or reports failure. Both readers take
 * the sign themselves and pass only the unsigned part to from_chars, which would refuse a leading
 * '+'.
 */
#include "data/settingsnumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr int SIGNIFICANT_DIGITS = 6;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view text, size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

}  // namespace

std::string formatSettingsNumber(double value) {
    // Negative zero compares equal to 0, so this assignment makes it positive zero before
    // formatting.
    if (value == 0) {
        value = 0;  // no "-0"
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                      SIGNIFICANT_DIGITS);
    return std::string(text, result.ptr);
}

double parseSettingsNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign is already consumed, so start is at the first digit or point.
    const size_t start = i;
    const size_t intEnd = skipDigits(text, i);
    size_t end = intEnd;
    bool digits = intEnd > start;
    if (end < text.size() && text[end] == '.') {
        const size_t fracEnd = skipDigits(text, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) {
        return 0;
    }
    // An exponent counts only when digits follow it: "2e" and "2e+" read as 2, "2e3" as 2000.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const size_t expEnd = skipDigits(text, e);
        if (expEnd > e) {
            end = expEnd;
        }
    }
    double value = 0;
    const auto result =
        std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    // Text out of double's range, such as "1e999", makes from_chars fail, and the line then reads
    // as 0.
    if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

bool parseSettingsNumberStrictly(std::string_view text, double& value) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) {
        return false;
    }
    double parsed = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // Any leftover character ("1.5x", "1e") or an out-of-range value fails the whole parse, and
    // value is left untouched.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}
