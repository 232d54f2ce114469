// The search for the controller: the ports tried in their order (a path given by hand, the
// remembered port, then every numbered port), each opened with the controller's line settings
// and the controller identified on it; the port where it answers is remembered.
#pragma once

#include <string>
#include <vector>

#include "link/portprobe.h"
#include "link/serialport.h"
#include "link/timing.h"

class CLPGDevice;
class CUserValues;

class CPortSearch {
  public:
    static constexpr unsigned FIRST_PORT = 1;
    static constexpr unsigned LAST_PORT = 7;

    CPortSearch(CLPGDevice& device, const CUserValues& values);

    // A device path searched before the remembered port (a front end's --port).
    void setExplicitPath(std::string path) { m_explicitPath = std::move(path); }
    const std::string& explicitPath() const { return m_explicitPath; }

    std::vector<portCandidate_t> candidates() const;
    // Tries the candidates in order until the controller answers on one.
    bool search();
    // Opens the candidate's port and identifies the controller on it.
    bool tryCandidate(const portCandidate_t& candidate);
    bool tryPort(unsigned portNumber);
    bool tryPath(const std::string& path);
    // Reads the identity, flags, mounting data, settings and setup times of the controller on
    // the open port; a failed read is shown and the connection stands. False when nothing
    // answers the presence test. Nothing to do in demonstration mode.
    bool identify();
    // Closes the line while no controller is connected, so that a probe may open its port.
    void release();

    // The controller's line settings and the timing's read time-outs on an open port.
    static void configureLine(CSerialPort& port, const linkTiming_t& timing);

  private:
    bool tryOpened(unsigned portNumber, const std::string& path);

    CLPGDevice& m_device;
    const CUserValues& m_values;
    std::string m_explicitPath;
};
