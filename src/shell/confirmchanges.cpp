/*
 * Shows how the controller's settings differ from the target and asks whether to write them; when
 * nothing differs, it only shows the description and returns false, so the caller writes nothing.
 */
#include "shell/confirmchanges.h"

#include "data/settingsdiff.h"
#include "multilang/translate.h"
#include "shell/messagebox.h"

bool confirmChanges(QWidget* owner, const settings_t& controller, const settings_t& target) {
    const auto changes = CSettingsDiff::compare(controller, target);
    if (changes.empty()) {
        CMessageBox::information(owner, CSettingsDiff::describe(changes));
        return false;
    }
    return CMessageBox::question(owner, translate("Różnice względem sterownika:") + "\n\n" +
                                            CSettingsDiff::describe(changes) + "\n" +
                                            translate("Wpisać te ustawienia do sterownika?"));
}
