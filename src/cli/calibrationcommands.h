// orven-cli autocal and drive-map: the two calibrations of the desktop program, headless. Both
// run the diagnostic reader for their samples, show their progress on the error stream, stop
// safely on Ctrl-C (the controller back in automatic mode) and give their result as text or
// JSON on the output.
#pragma once

#include <array>
#include <istream>
#include <ostream>

#include "calibration/mapcreate.h"
#include "cli/clihooks.h"
#include "cli/clivalue.h"
#include "cli/interruptsignal.h"
#include "link/lpgdevice.h"
#include "msglib/threadlib.h"

struct calibrationIo_t {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool json = false;
    // The error stream is a terminal: progress as a bar redrawn in place, and the questions
    // read from the input; otherwise progress in plain lines when asked for (progress).
    bool terminal = false;
    // Progress and the measurements along the way are shown: on a terminal, or with --verbose.
    bool progress = false;
};

class CCalibrationCommands {
  public:
    static constexpr unsigned MAX_SECONDS = 3600;

    CCalibrationCommands(CLPGDevice& device, CCliHooks& hooks, calibrationIo_t io);

    // The idle autocalibration; yes answers its question without asking. Returns the exit
    // status: 2 when the mounting data are empty, 130 after Ctrl-C.
    int autocal(bool yes, const CInterruptSignal& interrupt);
    // seconds of driving on petrol, then as many on LPG; write puts the corrections into the
    // controller.
    int driveMap(unsigned seconds, bool write, const CInterruptSignal& interrupt);

    // The result of a map as the tool shows it: per band the new table entry, the correction
    // and what backs it.
    static CCliValue mapValue(const CMapCreate& create,
                              const std::array<double, SETUP_TIMES_COUNT>& table, bool written);

  private:
    bool startReader(CLPGThreadManager& manager);
    enum class driven_t { done, interrupted, sampleLost };
    // Gathers for seconds on the fuel the controller was switched to; ends early on Ctrl-C and
    // at the first sample that does not come.
    driven_t drive(CMapCreate& create, unsigned seconds, const char* phase,
                   const CInterruptSignal& interrupt);
    // False, with the fuel the car stays on said, when the switch failed.
    bool backToAutomatic();
    // A write whose answer did not come back whole may have reached the controller.
    void reportUncertainWrite();

    CLPGDevice& m_device;
    CCliHooks& m_hooks;
    calibrationIo_t m_io;
};
