// Numbers as settings files and the command line write and read them: locale-independent,
// general notation with 6 significant digits, read leniently from a file line or strictly from a
// value typed by hand.
#pragma once

#include <string>
#include <string_view>

// "%.6g" in the "C" locale whatever the process locale: 1200, 0.8, 0.025, -3, 1.23457e+06.
std::string formatSettingsNumber(double value);
// Blanks skipped, then the longest beginning that is a decimal number (sign, point, exponent of
// any number of digits); 0 when there is none.
double parseSettingsNumber(std::string_view text);
// A whole value that is a finite decimal number, blanks around it allowed.
bool parseSettingsNumberStrictly(std::string_view text, double& value);
