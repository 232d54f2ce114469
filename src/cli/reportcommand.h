// orven-cli report --out FILE.pdf: the hand-over report of the connected controller, the same
// document the desktop program makes. The car's and customer's fields come from the options,
// those not given from this controller's last report; the workshop's from the options or the
// per-user store. What was used is kept for the next report, as the desktop program does.
#pragma once

#include <map>
#include <string>

#include "cli/clihooks.h"
#include "cli/controllercommands.h"
#include "link/lpgdevice.h"

class CReportCommand {
  public:
    // The field options, without "--".
    static bool isFieldOption(const std::string& name);

    CReportCommand(CLPGDevice& device, CCliHooks& hooks);

    // fields: option name (without "--") to value. The result names the file and the fields.
    commandResult_t run(const std::string& out, const std::map<std::string, std::string>& fields);

  private:
    CLPGDevice& m_device;
    CCliHooks& m_hooks;
};
