#include "cli/historycommands.h"

#include "cli/clitexts.h"
#include "cli/exitstatus.h"
#include "data/settingsfile.h"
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
    for (const snapshot_t& snapshot : m_device.history().list()) {
        settings_t stored;
        CCliValue row = CCliValue::object();
        row.add("number", CCliValue::integer(++number));
        row.add("time", CCliValue::text(snapshot.time));
        row.add("operation", CCliValue::text(snapshot.operation));
        if (readSettingsFile(snapshot.path.string(), stored)) {
            const auto changes = CSettingsDiff::compare(m_device.settings(), stored, true);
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
    settings_t stored;
    const std::string path = snapshots[number - 1].path.string();
    if (!readSettingsFile(path, stored)) {
        m_hooks.report(translate("Nie można wczytać ustawień z pliku") + ": " + path);
        return {EXIT_STATUS_FAILED, {}};
    }
    const auto changes = CSettingsDiff::compare(m_device.settings(), stored);
    m_hooks.report(translate("Różnice względem sterownika:") + "\n" +
                   CSettingsDiff::describe(changes));
    if (!changes.empty() && !m_device.applySettings(stored, "restore")) {
        return {EXIT_STATUS_FAILED, {}};
    }
    return {EXIT_STATUS_DONE, changesValue(changes, "restored")};
}
