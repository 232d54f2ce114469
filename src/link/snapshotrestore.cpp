/*
 * Restores a stored snapshot to the controller in two calls. prepare reads the snapshot and what
 * the controller holds now, and plans only what differs: settings, mounting data and level-sensor
 * threshold changes. describe turns that plan into text for the user. apply then writes the
 * planned parts in that order inside one change scope. A refusal or a failed read is shown to the
 * user and leaves nothing prepared, and apply adds each part that went through to m_restored, so a
 * write that fails halfway still shows what was restored.
 */
#include "link/snapshotrestore.h"

#include "data/levelsensor.h"
#include "data/mountdata.h"
#include "multilang/translate.h"

namespace {

const char* const REFUSED = "Tej kopii nie można przywrócić; nic nie zostało wpisane.";

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// A controller whose mounting data were cleared, or never entered, holds none.
bool holdsNoMountingData(const devInfo_t& info) {
    // Mounting data count as absent only when the date, service, injector size and engine are all
    // blank, with spaces and tabs counting as blank.
    return isBlank(info.m_mountDate) && isBlank(info.m_mountService) && isBlank(info.m_injSize) &&
           isBlank(info.m_engine);
}

void append(std::vector<settingsChange_t>& to, const std::vector<settingsChange_t>& part) {
    to.insert(to.end(), part.begin(), part.end());
}

}  // namespace

CSnapshotRestore::CSnapshotRestore(CLPGDevice& device) : m_device(device) {}

// The record comes from the device's kept settings, not from a fresh read. Thresholds are filled
// in only when the device is connected and its fuel-sensor block can be read, so they may stay
// empty.
snapshotContent_t CSnapshotRestore::controllerNow(CLPGDevice& device) {
    snapshotContent_t now;
    now.record = device.settings();
    CLPGDevice::fuelSensorBlock_t block{};
    if (device.isConnected() && device.readFuelSensor(block)) {
        now.thresholds = CLevelSensor::fromBlock(block);
    }
    return now;
}

bool CSnapshotRestore::refuse(const std::string& reason) const {
    m_device.hooks().showError(translate(REFUSED) + "\n" + reason);
    return false;
}

bool CSnapshotRestore::prepare(const std::filesystem::path& snapshot) {
    // Everything from an earlier prepare is cleared first, so any early return leaves m_prepared
    // false and apply does nothing.
    m_prepared = false;
    m_changes.clear();
    m_notes.clear();
    m_restored.clear();
    std::string problem;
    if (!CSettingsHistory::read(snapshot, m_snapshot, &problem)) {
        return refuse(snapshot.string() + ": " + problem);
    }
    // What the controller holds, read afresh: only what differs from it is sent.
    m_now = {};
    if (!m_device.readHeld(m_now.record)) {
        m_device.hooks().showError(translate("Nie powiodło się wczytanie ustawień z urządzenia!"));
        return false;
    }
    m_settingsChanges = CSettingsDiff::compare(m_now.record, m_snapshot.record);
    m_settingsParts = CLPGDevice::changedParts(m_now.record, m_snapshot.record);
    if (!planMounting() || !planThresholds()) {
        return false;
    }
    // The order of appending is the order in which describe lists the changes and apply writes
    // them.
    append(m_changes, m_settingsChanges);
    append(m_changes, m_mountingChanges);
    append(m_changes, m_thresholdChanges);
    m_prepared = true;
    return true;
}

bool CSnapshotRestore::planMounting() {
    m_mountingChanges.clear();
    const devInfo_t& held = m_now.record.m_devInfo;
    const devInfo_t& stored = m_snapshot.record.m_devInfo;
    const std::vector<settingsChange_t> changes =
        CSettingsDiff::compareMounting(m_now.record, m_snapshot.record);
    if (changes.empty()) {
        return true;
    }
    // Clearing the mounting data takes the workshop's access code: a restore does not do it.
    if (holdsNoMountingData(stored)) {
        m_notes.push_back(
            translate("Kopia nie zawiera danych montażowych; dane w sterowniku pozostają."));
        return true;
    }
    // The date is the controller's own; the workshop name is checked only when it changes.
    const bool serviceChanges = stored.m_mountService != held.m_mountService;
    // CMountData::check is told whether the workshop name changes, so an unchanged name is not
    // held against the restore.
    if (std::string refused = CMountData::check(CMountData::of(stored), serviceChanges);
        !refused.empty()) {
        return refuse(translate("Dane montażowe") + ": " + refused);
    }
    m_mountingChanges = changes;
    return true;
}

bool CSnapshotRestore::planThresholds() {
    m_thresholdChanges.clear();
    if (!m_snapshot.thresholds) {
        return true;
    }
    // An invalid set of thresholds refuses the whole restore rather than skipping just the
    // thresholds.
    if (!CLevelSensor::isValid(*m_snapshot.thresholds)) {
        return refuse(translate("Czujnik poziomu LPG") + ": " +
                      translate("Nieprawidłowe wartości.") + " " +
                      translate("Powinny być wprowadzone w porządku rosnącym lub malejącym."));
    }
    CLPGDevice::fuelSensorBlock_t block{};
    if (!m_device.readFuelSensor(block)) {
        m_device.hooks().showError(
            translate("Nie można wczytać ustawień czujnika poziomu gazu z urządzenia"));
        return false;
    }
    m_now.thresholds = CLevelSensor::fromBlock(block);
    m_thresholdChanges =
        CSettingsDiff::compareThresholds(*m_now.thresholds, *m_snapshot.thresholds);
    return true;
}

std::string CSnapshotRestore::describe() const {
    // describe ends every line but the no-difference one.
    std::string text = CSettingsDiff::describe(m_changes);
    for (const std::string& note : m_notes) {
        // When there are changes, describe's text ends in a line break, so each note adds its own.
        // When there are none, the text does not end in one, so each note starts on a new line.
        text += (m_changes.empty() ? "\n" : "") + note + (m_changes.empty() ? "" : "\n");
    }
    return text;
}

void CSnapshotRestore::keepRestored(const std::vector<settingsChange_t>& part) {
    append(m_restored, part);
}

bool CSnapshotRestore::apply() {
    m_restored.clear();
    // With nothing to change, a prepared restore succeeds without any write, while an unprepared
    // one fails.
    if (!m_prepared || m_changes.empty()) {
        return m_prepared;
    }
    // The scope's last argument is true when thresholds will be written, so the snapshot taken
    // before the first write includes the level sensor.
    CLPGDevice::CChangeScope change(m_device, "restore", !m_thresholdChanges.empty());
    if (m_settingsParts.settings || m_settingsParts.setupTimes) {
        if (m_device.writeRecord(m_snapshot.record, m_settingsParts, "restore") !=
            writeStep_t::none) {
            return false;
        }
        keepRestored(m_settingsChanges);
    }
    if (!m_mountingChanges.empty()) {
        devInfo_t& info = m_device.settings().m_devInfo;
        const mountData_t before = CMountData::of(info);
        CMountData::store(CMountData::of(m_snapshot.record.m_devInfo), info);
        if (!m_device.writeMountData()) {
            // The kept mounting data are put back so that the device's record still matches the
            // controller after a failed write.
            CMountData::store(before, info);
            m_device.hooks().showError(
                translate("Nie powiodło się wpisanie ustawień do urządzenia!"));
            return false;
        }
        keepRestored(m_mountingChanges);
    }
    if (!m_thresholdChanges.empty()) {
        if (!m_device.writeFuelSensor(CLevelSensor::toBlock(*m_snapshot.thresholds))) {
            m_device.hooks().showError(
                translate("Nie można wpisać ustawień czujnika poziomu gazu do urządzenia"));
            return false;
        }
        keepRestored(m_thresholdChanges);
    }
    return true;
}
