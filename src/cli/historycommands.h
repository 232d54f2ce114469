// The commands of orven-cli around the snapshots: diff (a settings file against the controller,
// exit 0 when equal and 1 when different, as diff does), history (the snapshots of the
// connected controller, newest first, each with the identifier it keeps for good, the first one
// marked as found, and how many settings differ from the controller now) and history --restore
// ID (the differences on the error stream, the question, then the restore of everything the
// snapshot holds; the result lists what was restored).
#pragma once

#include <functional>
#include <string>

#include "cli/clihooks.h"
#include "cli/clivalue.h"
#include "cli/controllercommands.h"
#include "data/settingsdiff.h"
#include "link/lpgdevice.h"

class CHistoryCommands {
  public:
    CHistoryCommands(CLPGDevice& device, CCliHooks& hooks);

    commandResult_t diff(const settings_t& file);
    commandResult_t history();
    // The differences are shown on the error stream and confirm is asked before anything is
    // written; the result lists what was written (after a failure, the error stream says what
    // went through).
    commandResult_t restore(const std::string& id, const std::function<bool()>& confirm);

    // The differences as a result: one object per setting (field, controller, other).
    static CCliValue changesValue(const std::vector<settingsChange_t>& changes,
                                  const char* otherName);
    // The differences for people: one aligned row per setting under the titles of its two
    // values, or the no-difference line.
    static std::string changesText(const std::vector<settingsChange_t>& changes,
                                   const std::string& beforeTitle, const std::string& afterTitle);

  private:
    CLPGDevice& m_device;
    CCliHooks& m_hooks;
};
