/*
 * Runs the snapshot commands on the connected controller and turns their results into a value and
 * a table. diff and history only read. restore goes through CSnapshotRestore in a fixed order:
 * prepare, show the differences, ask, then apply. The device's write counter, read before apply,
 * tells a refusal that wrote nothing from a failure partway through. changesValue and changesText
 * render a list of setting changes for diff and restore alike.
 */
#include "cli/historycommands.h"

#include "cli/exitstatus.h"
#include "cli/textwriter.h"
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
        // The controller's value is always the before side; the caller names the key of the other
        // side.
        row.add("controller", CCliValue::text(change.before));
        row.add(otherName, CCliValue::text(change.after));
        list.push(std::move(row));
    }
    return list;
}

std::string CHistoryCommands::changesText(const std::vector<settingsChange_t>& changes,
                                          const std::string& beforeTitle,
                                          const std::string& afterTitle) {
    // An empty list gives the no-difference line instead of a table with only its header.
    if (changes.empty()) {
        return translate("Brak różnic.") + "\n";
    }
    std::vector<std::vector<std::string>> rows = {
        {translate("Ustawienie"), beforeTitle, afterTitle}};
    for (const settingsChange_t& change : changes) {
        rows.push_back({change.field, change.before, change.after});
    }
    return CTextWriter::table(rows);
}

commandResult_t CHistoryCommands::diff(const settings_t& file) {
    // The mounting data belong to a car's configuration as much as its settings.
    const auto changes = CSettingsDiff::compare(m_device.settings(), file, true);
    // Status 0 when the file matches the controller and 1 when any setting differs, so a script
    // can test the result.
    return {changes.empty() ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED, changesValue(changes, "file"),
            changesText(changes, translate("W sterowniku"), translate("W pliku"))};
}

commandResult_t CHistoryCommands::history() {
    CCliValue list = CCliValue::array();
    std::vector<std::vector<std::string>> rows = {
        {translate("Kopia"), translate("Operacja"), translate("Różnice"), ""}};
    const auto snapshots = m_device.history().list();
    // The controller is read only when there is a snapshot to compare it with.
    const snapshotContent_t now =
        snapshots.empty() ? snapshotContent_t{} : CSnapshotRestore::controllerNow(m_device);
    for (const snapshot_t& snapshot : snapshots) {
        snapshotContent_t stored;
        CCliValue row = CCliValue::object();
        row.add("id", CCliValue::text(snapshot.id));
        row.add("time", CCliValue::text(snapshot.time));
        row.add("operation", CCliValue::text(snapshot.operation));
        row.add("as_found", CCliValue::boolean(snapshot.asFound));
        // Stays "?" in the table, and becomes null in the result, when the snapshot file cannot be
        // read.
        std::string count = "?";
        if (CSettingsHistory::read(snapshot.path, stored)) {
            // Each snapshot is compared with the controller now, so the count is what a restore of
            // it would change.
            const auto changes = CSettingsDiff::compare(now, stored);
            row.add("differences", CCliValue::integer(static_cast<int64_t>(changes.size())));
            count = std::to_string(changes.size());
        } else {
            row.add("differences", CCliValue());
        }
        row.add("file", CCliValue::text(snapshot.path.string()));
        list.push(std::move(row));
        rows.push_back({snapshot.id, CSettingsHistory::operationName(snapshot.operation), count,
                        snapshot.asFound ? translate("stan zastany") : std::string()});
    }
    if (snapshots.empty()) {
        m_hooks.report(translate("Brak zapisanych kopii tego sterownika."));
        // Dropping the header row makes the text empty, so only the reported message is seen.
        rows.clear();
    }
    return {EXIT_STATUS_DONE, list, rows.empty() ? std::string() : CTextWriter::table(rows)};
}

commandResult_t CHistoryCommands::restore(const std::string& id,
                                          const std::function<bool()>& confirm) {
    const auto snapshot = m_device.history().find(id);
    if (!snapshot) {
        m_hooks.report(translate("Nie ma kopii o tym identyfikatorze.") + " " + id);
        // An identifier that names no snapshot is a usage error (2), not a failed operation.
        return {EXIT_STATUS_USAGE, {}};
    }
    CSnapshotRestore restore(m_device);
    // A snapshot that cannot be prepared ends the command before anything is shown or asked.
    if (!restore.prepare(snapshot->path)) {
        return {EXIT_STATUS_FAILED, {}};
    }
    // The differences go out through the hooks before confirm is called, so the question follows
    // what it is about.
    m_hooks.report(translate("Różnice względem sterownika:") + "\n" + restore.describe());
    if (!confirm()) {
        // A refusal caused by Ctrl-C exits 130; a plain no exits 1. Either way nothing was
        // written.
        if (m_hooks.stopRequested()) {
            m_hooks.report(translate("Przerwano; do sterownika nic nie wpisano"));
            return {EXIT_STATUS_INTERRUPTED, {}};
        }
        m_hooks.report(translate("Do sterownika nic nie wpisano"));
        return {EXIT_STATUS_FAILED, {}};
    }
    // Read before apply: if the count is unchanged after a failure, no write reached the
    // controller.
    const unsigned sentBefore = m_device.writesSent();
    if (!restore.apply()) {
        // Stopped or refused before the first write: the controller is as it was.
        if (m_device.writesSent() == sentBefore) {
            if (m_hooks.stopRequested()) {
                m_hooks.report(translate("Przerwano; do sterownika nic nie wpisano"));
                return {EXIT_STATUS_INTERRUPTED, {}};
            }
            m_hooks.report(translate("Do sterownika nic nie wpisano"));
            return {EXIT_STATUS_FAILED, {}};
        }
        // A failed result is not printed: what went through before the failure is said here.
        if (!restore.restored().empty()) {
            m_hooks.report(translate("Przywrócono:") + "\n" +
                           CSettingsDiff::describe(restore.restored()));
        }
        // Some writes went through, so the controller is in neither the old state nor the
        // snapshot's.
        m_hooks.report(CControllerCommands::uncertainState("history"));
        return {EXIT_STATUS_FAILED, {}};
    }
    return {EXIT_STATUS_DONE, changesValue(restore.restored(), "restored"),
            changesText(restore.restored(), translate("Było"), translate("Jest"))};
}
