// The question before settings reach the controller from a file or a snapshot: what would
// change, setting by setting, in the configuration page's names, and whether to write it.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "data/settings.h"
#include "data/settingsdiff.h"

// True when the user agreed to write target over controller. When nothing differs the user is
// told so and false is returned: there is nothing to write.
bool confirmChanges(QWidget* owner, const settings_t& controller, const settings_t& target);
// The same for changes worked out already (a snapshot's restore), with notes on what stays.
bool confirmChanges(QWidget* owner, const std::vector<settingsChange_t>& changes,
                    const std::vector<std::string>& notes = {});
