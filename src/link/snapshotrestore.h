// Putting a snapshot back into the controller: everything it holds, the settings and setup
// times, the mounting data, and the level sensor thresholds when it holds them. The snapshot is
// compared with what the controller holds now and only what differs is sent, each part through
// its own write and its own rules, inside one change: one snapshot of what the restore replaces
// is stored first, so that a restore can be undone the same way. One operation for every front
// end: read and compare (prepare), show the changes and ask, then write (apply).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/settingsdiff.h"
#include "data/settingshistory.h"
#include "link/lpgdevice.h"

class CSnapshotRestore {
  public:
    explicit CSnapshotRestore(CLPGDevice& device);

    // What the program knows the controller holds, to compare snapshots with: the device's
    // record, and the thresholds read from the controller (one read of the sensor block; none
    // when no controller is connected or the read fails).
    static snapshotContent_t controllerNow(CLPGDevice& device);

    // Reads the snapshot and what the controller holds now and works out what to write. A
    // snapshot that cannot go to the controller as it stands (a damaged line, a setting out of
    // its limits, mounting data or thresholds that their rules refuse) is refused before
    // anything is sent. False, with the reason shown through the device's hooks, when refused
    // or when a read failed.
    bool prepare(const std::filesystem::path& snapshot);
    // What the restore writes, "in the controller now" to "in the snapshot"; empty when the
    // controller holds the snapshot already.
    const std::vector<settingsChange_t>& changes() const { return m_changes; }
    // Parts of the controller the restore leaves as they are, in sentences for the user.
    const std::vector<std::string>& notes() const { return m_notes; }
    // The changes and the notes as text lines, or the no-difference line.
    std::string describe() const;

    // Writes what differs: settings and setup times through the settings sequence, then the
    // mounting data, then the thresholds. The first failure ends it with its message. True when
    // everything went through, at once when nothing differs.
    bool apply();
    // The changes written so far.
    const std::vector<settingsChange_t>& restored() const { return m_restored; }

  private:
    bool refuse(const std::string& reason) const;
    bool planMounting();
    bool planThresholds();
    void keepRestored(const std::vector<settingsChange_t>& part);

    CLPGDevice& m_device;
    snapshotContent_t m_snapshot;
    snapshotContent_t m_now;
    settingsWrite_t m_settingsParts{false, false, false};
    std::vector<settingsChange_t> m_settingsChanges;
    std::vector<settingsChange_t> m_mountingChanges;
    std::vector<settingsChange_t> m_thresholdChanges;
    std::vector<settingsChange_t> m_changes;
    std::vector<std::string> m_notes;
    std::vector<settingsChange_t> m_restored;
    bool m_prepared = false;
};
