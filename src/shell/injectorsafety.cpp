/*
 * Switches injectors back on through the document and reports the result: a status-bar note on
 * success, and that note plus an error box on failure.
 */
#include "shell/injectorsafety.h"

#include "multilang/injectorsafetytexts.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"

namespace {

// restore may be given a null frame, so the note is then silently dropped.
void note(CMainFrame* frame, const std::string& text) {
    if (frame != nullptr && frame->bottomView() != nullptr) {
        frame->bottomView()->showNotice(QString::fromStdString(text));
    }
}

}  // namespace

void CInjectorSafety::restore(CLPGDevDoc& document, CMainFrame* frame, bool askFirst) {
    // Without askFirst, only the document's own list of injectors that are off decides; with it,
    // the controller is asked even when that list is empty.
    if (!document.isConnected() || (!askFirst && document.injectorsOff().empty())) {
        return;
    }
    CLPGDevice::injectorRestore_t result;
    if (!CCommandGuard::run(frame, [&] { result = document.restoreInjectors(askFirst); })) {
        // The error has been shown; what may still be off is what the device knows.
        result.wereOff = document.injectorsOff();
        result.switchedOn = false;
    }
    // When nothing was off, the whole run stays silent.
    if (result.wereOff.empty()) {
        return;
    }
    const CInjectorSafetyTexts texts;
    if (result.switchedOn) {
        note(frame, texts.withNumbers(CInjectorSafetyTexts::SWITCHED_ON, result.wereOff));
        return;
    }
    const std::string failure =
        texts.withNumbers(CInjectorSafetyTexts::NOT_SWITCHED_ON, result.wereOff);
    note(frame, failure);
    CMessageBox::error(frame, failure + "\n" + texts.text(CInjectorSafetyTexts::CHECK_LINK));
}
