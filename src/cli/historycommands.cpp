#include "cli/historycommands.h"

#include "cli/clitexts.h"
#include "cli/exitstatus.h"
#include "data/settingsfile.h"
#include "link/snapshotrestore.h"
#include "multilang/translate.h"

CHistoryCommands::CHistoryCommands(CLPGDevice& device, CCliHooks& hooks)
    : m_device(device), m_hooks(hooks) {}

CCliValue CHistoryCommands::changesValue(const std::vector<settingsChange_t>& changes,
                                         const char* otherName) {
    CCliValue list = CCliValue::array();
    for (const settingsChange_t& change : changes) {
        CCliValue row = CCliValue::object();
        row.add("field", CCliValue::text(change.field));
        row.add("controller", CCliValue::text(change.before));
        row.add(otherName, CCliValue::text(change.after));
        list.push(std::move(row));
    }
    return list;
}

commandResult_t CHistoryCommands::diff(const settings_t& file) {
    const auto changes = CSettingsDiff::compare(m_device.settings(), file);
    return {changes.empty() ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED, changesValue(changes, "file")};
}

commandResult_t CHistoryCommands::history() {
    CCliValue list = CCliValue::array();
    unsigned number = 0;
    const auto snapshots = m_device.history().list();
    const snapshotContent_t now =
        snapshots.empty() ? snapshotContent_t{} : CSnapshotRestore::controllerNow(m_device);
    for (const snapshot_t& snapshot : snapshots) {
        snapshotContent_t stored;
        CCliValue row = CCliValue::object();
        row.add("number", CCliValue::integer(++number));
        row.add("time", CCliValue::text(snapshot.time));
        row.add("operation", CCliValue::text(snapshot.operation));
        if (CSettingsHistory::read(snapshot.path, stored)) {
            const auto changes = CSettingsDiff::compare(now, stored);
            row.add("differences", CCliValue::integer(static_cast<int64_t>(changes.size())));
        } else {
            row.add("differences", CCliValue());
        }
        row.add("file", CCliValue::text(snapshot.path.string()));
        list.push(std::move(row));
    }
    if (number == 0) {
        m_hooks.report(translate("Brak zapisanych kopii tego sterownika."));
    }
    return {EXIT_STATUS_DONE, list};
}

commandResult_t CHistoryCommands::restore(unsigned number) {
    const auto snapshots = m_device.history().list();
    if (number == 0 || number > snapshots.size()) {
        m_hooks.report(translate("Nie ma kopii o tym numerze.") + " " + std::to_string(number));
        return {EXIT_STATUS_USAGE, {}};
    }
    CSnapshotRestore restore(m_device);
    if (!restore.prepare(snapshots[number - 1].path)) {
        return {EXIT_STATUS_FAILED, {}};
    }
    m_hooks.report(translate("Różnice względem sterownika:") + "\n" + restore.describe());
    const unsigned sentBefore = m_device.writesSent();
    if (!restore.apply()) {
        // Stopped or refused before the first write: the controller is as it was.
        if (m_device.writesSent() == sentBefore) {
            if (m_hooks.stopRequested()) {
                m_hooks.report(cliTranslate("Przerwano; do sterownika nic nie wpisano"));
                return {EXIT_STATUS_INTERRUPTED, {}};
            }
            m_hooks.report(cliTranslate("Do sterownika nic nie wpisano"));
            return {EXIT_STATUS_FAILED, {}};
        }
        // A failed result is not printed: what went through before the failure is said here.
        if (!restore.restored().empty()) {
            m_hooks.report(translate("Przywrócono:") + "\n" +
                           CSettingsDiff::describe(restore.restored()));
        }
        m_hooks.report(CControllerCommands::uncertainState("history"));
        return {EXIT_STATUS_FAILED, {}};
    }
    return {EXIT_STATUS_DONE, changesValue(restore.restored(), "restored")};
}
