#include "shell/mountdataask.h"

#include "data/mountdata.h"
#include "ui/commandguard.h"
#include "ui/mountdatadlg.h"

bool askMountData(QWidget* owner, devInfo_t& info) {
    // Asked only when the controller holds no mounting data: every field is new, the workshop
    // name proposed from the remembered one included.
    CMountDataDlg dialog(true, CMountData::of(info), owner);
    const CCommandGuard::CAskCursor ask;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    CMountData::store(dialog.data(), info);
    return true;
}
