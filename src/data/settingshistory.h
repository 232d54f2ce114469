// The snapshots of one controller: what it held before each write that changed it, one settings
// file per write under $XDG_DATA_HOME/ORVEN/History/<serial number>/, named after the time and
// the operation so that the names sort oldest first. The folder is kept under a size limit by
// dropping the oldest snapshots, never the first one: that is the controller as the workshop
// first met it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/settings.h"

struct snapshot_t {
    std::filesystem::path path;
    // Names this snapshot for as long as it exists, whatever is stored after it: the time stamp
    // of its file name to the millisecond, "2026-12-13_04-41-09.123".
    std::string id;
    std::string time;       // "2026-12-13 04:41:09"
    std::string operation;  // the write it was taken before
    bool asFound = false;   // the oldest one: the controller as the workshop first met it
};

// Extra lines of a snapshot beside the record (key, value).
using snapshotLines_t = std::vector<std::pair<std::string, std::string>>;

// The LPG level sensor's thresholds T1..T4.
using snapshotThresholds_t = std::array<uint8_t, 4>;

// What a snapshot holds: the record (settings, setup times, mounting data) and, when it was taken
// before a level sensor write, the sensor's thresholds.
struct snapshotContent_t {
    settings_t record;
    std::optional<snapshotThresholds_t> thresholds;
};

class CSettingsHistory {
  public:
    static constexpr uintmax_t SIZE_LIMIT = 1024 * 1024;

    // The history of the controller with this serial number below root.
    explicit CSettingsHistory(const std::string& serial,
                              const std::filesystem::path& root = defaultRoot());

    // "History" in the per-user data folder (dataFolder); not created here.
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& folder() const { return m_folder; }

    // Stores record with the extra lines as a new snapshot, then drops old snapshots over the
    // limit. False when the snapshot could not be written whole (nothing is left behind then),
    // with the cause in problem when given.
    bool store(const settings_t& record, const std::string& operation,
               const snapshotLines_t& extra = {}, uintmax_t limit = SIZE_LIMIT,
               std::string* problem = nullptr) const;
    // Reads a snapshot whole: a record that may go to a controller as it stands (as a loaded
    // settings file must) and the threshold lines when there are any. False, with the cause in
    // problem, for a missing or damaged line; a threshold line is damaged when it is not a whole
    // number 0..255 or when only some of the four are there.
    static bool read(const std::filesystem::path& path, snapshotContent_t& content,
                     std::string* problem = nullptr);
    // The threshold lines of a snapshot.
    static snapshotLines_t thresholdLines(const snapshotThresholds_t& thresholds);
    // An operation's name for people, in the current language; an unknown one as it is.
    static std::string operationName(const std::string& operation);
    // Newest first.
    std::vector<snapshot_t> list() const;
    // The snapshot of this identifier, if there is one.
    std::optional<snapshot_t> find(const std::string& id) const;
    // Drops the oldest snapshots but the first until the folder holds at most limit bytes.
    void trim(uintmax_t limit) const;

  private:
    std::filesystem::path freeName(const std::string& operation) const;

    std::filesystem::path m_folder;
};
