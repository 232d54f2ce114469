#include "shell/mountdataask.h"

#include "data/settings.h"

bool askMountData(QWidget* /*owner*/, devInfo_t& /*info*/) {
    // The mounting data dialog is not part of the program yet: without it the step counts as
    // cancelled, so a procedure that needs the data ends before it touches the controller.
    return false;
}
