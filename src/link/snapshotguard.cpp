/*
 * For each write that changes the controller, decides whether a snapshot must be stored first and
 * stores it. enter and leave count nested change scopes; the outermost scope fixes the snapshot's
 * name and whether the level-sensor thresholds go in. before reads the controller afresh through
 * the device and stores the snapshot in that serial number's history. Inside a scope it remembers
 * that this is done.
 */
#include "link/snapshotguard.h"

#include "link/lpgdevice.h"
#include "multilang/translate.h"

CSnapshotGuard::CSnapshotGuard(CLPGDevice& device) : m_device(device) {}

CSettingsHistory CSnapshotGuard::history(const std::string& serial) const {
    return m_root.empty() ? CSettingsHistory(serial) : CSettingsHistory(serial, m_root);
}

void CSnapshotGuard::enter(const char* operation, bool levelSensor) {
    // Only the outermost enter records the operation; nested scopes only raise the depth.
    if (m_depth++ == 0) {
        m_operation = operation;
        m_stored = false;
        m_levelSensor = levelSensor;
    }
}

void CSnapshotGuard::leave() {
    if (--m_depth == 0) {
        m_operation.clear();
        m_stored = false;
        m_levelSensor = false;
    }
}

bool CSnapshotGuard::before(const char* operation, bool levelSensor) {
    // Outside any scope m_stored is never set, so each call stores its own snapshot.
    if (m_depth > 0 && m_stored) {
        return true;
    }
    // Read afresh: the record may already hold what the caller is about to write.
    settings_t held;
    snapshotLines_t extra;
    bool stored = m_device.readHeld(held);
    if (stored && (levelSensor || (m_depth > 0 && m_levelSensor))) {
        fuelSensorBlock_t block{};
        stored = m_device.readFuelSensor(block);
        if (stored) {
            // The block holds T4 first.
            extra = CSettingsHistory::thresholdLines({block[3], block[2], block[1], block[0]});
        }
    }
    // The cause is named: a full disk or a file where the folder should be needs the user's hand.
    std::string cause;
    if (!stored) {
        cause = translate("Nie powiodło się wczytanie ustawień z urządzenia!");
    } else {
        const CSettingsHistory snapshots = history(m_device.settings().m_devInfo.m_serial);
        // Inside a scope the snapshot takes the outermost operation's name, not the caller's.
        const std::string name = m_depth > 0 ? m_operation : std::string(operation);
        std::string problem;
        stored = snapshots.store(held, name, extra, CSettingsHistory::SIZE_LIMIT, &problem);
        cause = snapshots.folder().string() + (problem.empty() ? "" : ": " + problem);
    }
    if (!stored) {
        m_device.hooks().showError(translate("Nie udało się zapisać kopii tego, co zawiera "
                                             "sterownik; nic nie zostało wpisane.") +
                                   "\n" + cause);
        return false;
    }
    if (m_depth > 0) {
        m_stored = true;
    }
    return true;
}
