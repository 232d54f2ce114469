// Dates as the controller keeps them: unsigned 16-bit day numbers counted from 1 April 2004 (day
// 0). Pure calendar arithmetic, so the result never depends on the time zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "dd/mm/yyyy" of 1 April 2004 plus day.
std::string dayNumberToText(uint16_t day);
// The day number of a "dd/mm/yyyy" text: exactly 10 characters, day, month and year read from
// characters 0, 3 and 6. Any other length, a date that does not exist, or one outside the days
// 0..65535 gives 0 (no date).
uint16_t textToDayNumber(std::string_view text);
