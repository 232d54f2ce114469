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
#include "cli/controllercommands.h"
#include "cli/interruptsignal.h"
#include "data/settings.h"
#include "errors/ierror.h"
#include "link/lpgdevice.h"
#include "link/timing.h"

class CCliApp {
  public:
    CCliApp(std::istream& in, std::ostream& out, std::ostream& err);

    // args without the program name; returns the exit status.
    int run(const std::vector<std::string>& args);

    // Progress is shown on a terminal without being asked for (main tells whether stderr is one).
    void setErrorIsTerminal(bool terminal) { m_errorIsTerminal = terminal; }
    // The link's time constants (the controller's own by default).
    void setTiming(const linkTiming_t& timing) { m_timing = timing; }

  private:
    int runRequest(const cliRequest_t& request);
    // The checks that need files or the per-user store; EXIT_STATUS_DONE when all passed.
    int prepare(const cliRequest_t& request, settings_t& loaded);
    int prepareLoad(const std::string& file, settings_t& loaded);
    int checkAccessCode(const std::string& given);
    bool connect(const cliRequest_t& request, CLPGDevice& device);
    int execute(const cliRequest_t& request, CLPGDevice& device, const settings_t& loaded);
    // The port doctor's findings to out; 0 when a controller answers somewhere, else 3.
    int doctor(const cliRequest_t& request, CLPGDevice& device, std::ostream& out);
    // A load shows what it changes first and, on a terminal, asks (unless --yes). Returns
    // EXIT_STATUS_DONE to go on, EXIT_STATUS_FAILED when declined, EXIT_STATUS_INTERRUPTED on
    // Ctrl-C at the question.
    int confirmWrite(const cliRequest_t& request, CLPGDevice& device, const settings_t& loaded,
                     const CInterruptSignal& interrupt);
    // After an error of the line in the middle of a change: what went out before it.
    void reportUnfinished(const cliRequest_t& request, const CLPGDevice& device,
                          unsigned writesBefore);
    // The access code from the input: on a terminal asked for on the error stream and read
    // without echo.
    std::string readCode();
    // The question before a write, on a terminal only and unless --yes: EXIT_STATUS_DONE to go
    // on, EXIT_STATUS_FAILED when declined, EXIT_STATUS_INTERRUPTED on Ctrl-C.
    int askToWrite(const cliRequest_t& request, const CInterruptSignal& interrupt);
    int calibrate(const cliRequest_t& request, CLPGDevice& device,
                  const CInterruptSignal& interrupt);
    void print(const cliRequest_t& request, const commandResult_t& result);
    // The error's message and, for people, its reason (never the internal where text).
    static std::string describe(const IError& error);

    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
    CCliHooks m_hooks;
    bool m_errorIsTerminal = false;
    linkTiming_t m_timing;
};
