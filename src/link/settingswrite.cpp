#include "link/settingswrite.h"

#include "data/settingsframe.h"
#include "link/lpgdevice.h"
#include "link/snapshotguard.h"
#include "link/waitwindow.h"
#include "multilang/translate.h"

CSettingsWrite::CSettingsWrite(CLPGDevice& device, CSnapshotGuard& snapshots)
    : m_device(device), m_snapshots(snapshots) {}

writeStep_t CSettingsWrite::write(const settings_t& record, const settingsWrite_t& parts,
                                  const char* operation) {
    CLPGDevice::CChangeScope change(m_device, operation);
    IUserHooks& hooks = m_device.hooks();
    m_last = {parts, writeStep_t::petrol};
    // Each return names its step; an error of the line thrown on the way leaves the step in
    // m_last.
    const auto ended = [this](writeStep_t step) {
        m_last.step = writeStep_t::none;
        return step;
    };
    if (hooks.stopRequested()) {
        return ended(writeStep_t::stopped);
    }
    // A controller that did not switch to petrol must not take settings meant for petrol.
    if (parts.onPetrol) {
        CWaitWindow wait(hooks, "Przełączenie na benzynę...");
        if (!m_device.workGasAndWait()) {
            wait.close();
            hooks.showError(translate("Nie powiodło się przełączenie na benzynę!"));
            return ended(writeStep_t::petrol);
        }
    }
    if (hooks.stopRequested()) {
        return ended(stopBeforeWriting(parts.onPetrol));
    }
    // Taken once the controller agreed to the write, so that a refused write leaves no copy.
    m_last.step = writeStep_t::snapshot;
    if ((parts.settings || parts.setupTimes) && !m_device.isDemo() &&
        !m_snapshots.before(operation)) {
        if (parts.onPetrol) {
            m_device.workAuto();  // nothing was written: the car goes back to its normal mode
        }
        return ended(writeStep_t::snapshot);
    }
    settings_t& settings = m_device.settings();
    const devInfo_t identity = settings.m_devInfo;
    settings = record;
    settings.m_devInfo = identity;
    const char* const writeFailed = "Nie powiodło się wpisanie ustawień do urządzenia!";
    m_last.step = writeStep_t::settings;
    if (parts.settings && !m_device.writeSettings()) {
        hooks.showError(translate(writeFailed));
        return ended(writeStep_t::settings);
    }
    m_last.step = writeStep_t::setupTimes;
    if (parts.setupTimes && !m_device.writeSetupTimes()) {
        hooks.showError(translate(writeFailed));
        return ended(writeStep_t::setupTimes);
    }
    m_last.step = writeStep_t::reset;
    if (parts.onPetrol && !m_device.resetDevice()) {
        hooks.showError(translate("Nie powiodło się zresetowanie urządzenia!"));
        return ended(writeStep_t::reset);
    }
    return ended(writeStep_t::none);
}

writeStep_t CSettingsWrite::stopBeforeWriting(bool onPetrol) {
    if (onPetrol) {
        m_device.workAuto();
    }
    return writeStep_t::stopped;
}

settingsWrite_t CSettingsWrite::changedParts(const settings_t& before, const settings_t& after) {
    settingsWrite_t parts;
    parts.settings = settingsToFrame(before) != settingsToFrame(after);
    parts.setupTimes = setupTimesToFrame(before) != setupTimesToFrame(after);
    parts.onPetrol = before.m_engineSignalBehavior != after.m_engineSignalBehavior;
    return parts;
}
