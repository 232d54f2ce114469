// What differs between two settings records as a mechanic reads it: the configuration page's
// name of each setting in the current language, and the old and new value in its own units
// (list settings by the name of their choice, switches as on or off). Values are compared as
// the controller would hold them, so a file's rounding is no difference.
#pragma once

#include <string>
#include <vector>

#include "data/settings.h"

struct settingsChange_t {
    std::string field;
    std::string before;
    std::string after;
};

class CSettingsDiff {
  public:
    // The settings and the setup times; with mounting, also the mounting data.
    static std::vector<settingsChange_t> compare(const settings_t& before, const settings_t& after,
                                                 bool mounting = false);
    // Every setting as the controller would hold it: field and value (in before; after empty).
    static std::vector<settingsChange_t> list(const settings_t& record, bool mounting = false);
    // The changes as text lines "field: before -> after", or the no-difference line.
    static std::string describe(const std::vector<settingsChange_t>& changes);
};
