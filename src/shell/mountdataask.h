// The mounting-data step of a procedure that needs them: the mounting data dialog, prefilled
// from info (today's date and the remembered workshop name). True with the entered data in
// info; false when the user cancelled.
#pragma once

struct devInfo_t;
class QWidget;

bool askMountData(QWidget* owner, devInfo_t& info);
