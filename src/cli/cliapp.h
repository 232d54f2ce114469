// orven-cli as a whole: reads the command line, checks the request, finds the controller the
// way the user asked (a device path, a port number, the desktop program's port search, or
// demonstration mode), runs the command and writes its result as text or JSON. Everything that
// can be refused is refused before the first byte goes to the controller.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/clihooks.h"
#include "cli/commandline.h"
#include "cli/interruptsignal.h"
#include "data/settings.h"
#include "link/lpgdevice.h"

class CCliApp {
  public:
    CCliApp(std::istream& in, std::ostream& out, std::ostream& err);

    // args without the program name; returns the exit status.
    int run(const std::vector<std::string>& args);

  private:
    int runRequest(const cliRequest_t& request);
    // The checks that need files or the per-user store; EXIT_STATUS_DONE when all passed.
    int prepare(const cliRequest_t& request, settings_t& loaded);
    int prepareLoad(const std::string& file, settings_t& loaded);
    int checkAccessCode(const std::string& given);
    bool connect(const cliRequest_t& request, CLPGDevice& device);
    int execute(const cliRequest_t& request, CLPGDevice& device, const settings_t& loaded);
    int calibrate(const cliRequest_t& request, CLPGDevice& device,
                  const CInterruptSignal& interrupt);
    void print(const cliRequest_t& request, const CCliValue& value);

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
    CCliHooks m_hooks;
};
