// What a settable field of the settings record may hold: every value the controller's settings
// frame can carry without being clamped, and every value reading that frame can produce (a
// record read from a controller and saved must load again). Both front ends check files and
// typed values against these limits, so they refuse the same things.
#pragma once

#include <string_view>
#include <vector>

struct settingLimit_t {
    std::string_view key;
    double minimum = 0;
    double maximum = 0;
    bool wholeNumbers = false;
};

class CSettingsLimits {
  public:
    // The settable fields in the file's line order.
    static const std::vector<settingLimit_t>& all();
    // nullptr for a key that is not settable.
    static const settingLimit_t* find(std::string_view key);
    // Inside the limits, with a hair of tolerance for a limit written out in decimals.
    static bool inside(const settingLimit_t& limit, double value);
};
