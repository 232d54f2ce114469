// What the orven-sim program runs: a simulated controller on a pseudo-terminal, set up from the
// command line (initial state, engine, pace, faults) and reachable through an optional link.
#pragma once

#include <string>

#include "sim/devicelink.h"
#include "sim/simcommandline.h"
#include "sim/simrunner.h"

class CSimProgram {
  public:
    // Opens the pseudo-terminal pair; throws std::system_error when none can be had.
    explicit CSimProgram(simProgramOptions_t options);
    ~CSimProgram();
    CSimProgram(const CSimProgram&) = delete;
    CSimProgram& operator=(const CSimProgram&) = delete;

    // Loads the initial state, puts the engine and the faults in place, makes the link and
    // starts serving. false with the reason in error; nothing is served then.
    bool start(std::string& error);
    // Stops serving and removes the link.
    void stop();

    const std::string& devicePath() const { return m_runner.slavePath(); }
    CSimRunner& runner() { return m_runner; }
    // One line for people: what is simulated, where, and how.
    std::string summary() const;

  private:
    bool loadInitialState(std::string& error);

    simProgramOptions_t m_options;
    CSimRunner m_runner;
    CDeviceLink m_link;
};
