// What differs between two settings records as a mechanic reads it: the configuration page's
// name of each setting in the current language, and the old and new value in its own units
// (list settings by the name of their choice, switches as on or off). Values are compared as
// the controller would hold them, so a file's rounding is no difference.
#pragma once

#include <string>
#include <vector>

#include "data/settings.h"
#include "data/settingshistory.h"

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
    // What loading record over what the controller holds would change: the settings and setup
    // times as compare gives them, and the bits of the bit fields that no row shows, named by
    // their file key. Empty means nothing differs and nothing is sent, in every front end.
    static std::vector<settingsChange_t> loadChanges(const settings_t& controller,
                                                     const settings_t& record);
    // The mounting data alone.
    static std::vector<settingsChange_t> compareMounting(const settings_t& before,
                                                         const settings_t& after);
    // The level sensor's thresholds, named as on the level sensor page (T1..T4).
    static std::vector<settingsChange_t> compareThresholds(const snapshotThresholds_t& before,
                                                           const snapshotThresholds_t& after);
    // Everything two snapshots hold: settings, setup times, mounting data, and the thresholds
    // when both hold them.
    static std::vector<settingsChange_t> compare(const snapshotContent_t& before,
                                                 const snapshotContent_t& after);
    // Every setting as the controller would hold it: field and value (in before; after empty).
    static std::vector<settingsChange_t> list(const settings_t& record, bool mounting = false);
    // The configuration page's names of what a settings-file key holds ("; " between several,
    // as the bits of one flags byte), each with its value in words where the page shows a
    // choice or a switch; empty for a key the page does not show.
    static std::string explain(const settings_t& record, const std::string& key);
    // The changes as text lines "field: before -> after", or the no-difference line.
    static std::string describe(const std::vector<settingsChange_t>& changes);
};
