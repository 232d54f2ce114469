// The guard before every write that changes the controller: what the controller holds is read
// afresh and stored as a snapshot first, and a write whose snapshot cannot be stored must not go
// on. Inside one change made of several writes (a scope) only the first write stores one, named
// after the change.
#pragma once

#include <filesystem>
#include <string>

#include "data/settingshistory.h"

class CLPGDevice;

class CSnapshotGuard {
  public:
    explicit CSnapshotGuard(CLPGDevice& device);

    // Where every controller's history lies; empty means the per-user default.
    void setRoot(std::filesystem::path root) { m_root = std::move(root); }
    // The snapshots of the controller with this serial number.
    CSettingsHistory history(const std::string& serial) const;

    // A change scope begins and ends; scopes nest, the outermost names the snapshot. levelSensor:
    // the change may also write the level sensor, so the snapshot holds its thresholds whichever
    // write comes first.
    void enter(const char* operation, bool levelSensor);
    void leave();

    // Stores what the controller holds before a write changes it; a failure is shown and the
    // write must not go on. Within a change scope only the first write stores one.
    bool before(const char* operation, bool levelSensor = false);

  private:
    CLPGDevice& m_device;
    std::filesystem::path m_root;
    int m_depth = 0;
    std::string m_operation;
    bool m_stored = false;
    bool m_levelSensor = false;
};
