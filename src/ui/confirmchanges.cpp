/*
 * Builds the text of the settings differences with the notes after it, then either reports that
 * nothing differs or asks the Yes/No question whose answer is returned.
 */
#include "ui/confirmchanges.h"

#include "multilang/translate.h"
#include "ui/messagebox.h"

bool confirmChanges(QWidget* owner, const settings_t& controller, const settings_t& target) {
    return confirmChanges(owner, CSettingsDiff::loadChanges(controller, target));
}

bool confirmChanges(QWidget* owner, const std::vector<settingsChange_t>& changes,
                    const std::vector<std::string>& notes) {
    // describe ends its lines but the no-difference one.
    std::string text = CSettingsDiff::describe(changes);
    for (const std::string& note : notes) {
        // With changes each note ends with a line break after describe's lines; with none,
        // describe's one line is left unended, so each note starts with a break instead: no change
        // and notes A, B give the text, then "\nA\nB".
        text += (changes.empty() ? "\n" : "") + note + (changes.empty() ? "" : "\n");
    }
    if (changes.empty()) {
        CMessageBox::information(owner, text);
        return false;
    }
    return CMessageBox::question(owner, translate("Różnice względem sterownika:") + "\n\n" + text +
                                            "\n" +
                                            translate("Wpisać te ustawienia do sterownika?"));
}
