// The commands of orven-cli around the snapshots: diff (a settings file against the controller,
// exit 0 when equal and 1 when different, as diff does), history (the snapshots of the
// connected controller, newest first, numbered from 1, each with how many settings differ from
// the controller now) and history --restore N (the differences on the error stream, then the
// restore of everything the snapshot holds; the result lists what was restored).
#pragma once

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
    // The differences are shown on the error stream before anything is written; the result lists
    // what was written (after a failure, the error stream says what went through).
    commandResult_t restore(unsigned number);

    // The differences as a result: one object per setting (field, controller, other).
    static CCliValue changesValue(const std::vector<settingsChange_t>& changes,
                                  const char* otherName);

  private:
    CLPGDevice& m_device;
    CCliHooks& m_hooks;
};
