/*
 * Converts between the controller's 16-bit day numbers and "dd/mm/yyyy" texts with std::chrono
 * calendar types, so month lengths and leap years come from the library; every failed parse gives
 * 0.
 */
#include "data/daynumber.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// Day 0; day 30 is 1 May 2004, printed "01/05/2004".
constexpr std::chrono::sys_days DAY_ZERO{std::chrono::year{2004} / std::chrono::April / 1};

// The integer at the start of text as atoi reads it: blanks, an optional sign, digits.
long leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // No digits gives 0; " -12/" gives -12, stopping at the slash.
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::string dayNumberToText(uint16_t day) {
    const std::chrono::year_month_day date{DAY_ZERO + std::chrono::days{day}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

uint16_t textToDayNumber(std::string_view text) {
    if (text.size() != 10) {
        return 0;
    }
    // Each read stops at the next non-digit, so "15/04/2004" gives 15, 4 and 2004, and the
    // separators are never checked.
    const long day = leadingInteger(text.substr(0, 10));
    const long month = leadingInteger(text.substr(3));
    const long year = leadingInteger(text.substr(6));
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2004 || year > 9999) {
        return 0;
    }
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return 0;
    }
    const auto count = (std::chrono::sys_days{date} - DAY_ZERO).count();
    // A date before 1 April 2004 gives a negative count and one too late for 16 bits exceeds
    // 65535; both give 0. "15/04/2004" gives 14.
    if (count < 0 || count > std::numeric_limits<uint16_t>::max()) {
        return 0;
    }
    return static_cast<uint16_t>(count);
}
