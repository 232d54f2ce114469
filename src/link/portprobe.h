// Looks for the controller on a list of ports without disturbing anyone: each port is opened on
// a line of the probe's own and asked the presence question, and the first that answers is
// named. Searching again while no controller is connected runs it on a thread of its own, so
// that the window never waits on a silent port.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/timing.h"

// A port to try: its number in the program's numbering (0 for a path given by hand).
struct portCandidate_t {
    unsigned number = 0;
    std::string path;
};

class CPortProbe {
  public:
    using done_t = std::function<void(std::optional<portCandidate_t>)>;

    explicit CPortProbe(linkTiming_t timing = {});
    // Stops a running probe and waits for its thread (at most one read time-out).
    ~CPortProbe();
    CPortProbe(const CPortProbe&) = delete;
    CPortProbe& operator=(const CPortProbe&) = delete;

    void setTiming(const linkTiming_t& timing) { m_timing = timing; }

    // The first candidate whose controller answers the presence question, or none; on the
    // caller's thread. Ports that cannot be opened are passed over.
    std::optional<portCandidate_t> find(const std::vector<portCandidate_t>& candidates) const;
    // The same on the probe's own thread; done is called there with the result, unless the
    // probe was stopped. A probe still running is stopped first.
    void start(std::vector<portCandidate_t> candidates, done_t done);
    // Ends a running probe after its current read; done is not called then.
    void stop();
    bool running() const { return m_running; }

  private:
    bool answers(const std::string& path) const;

    linkTiming_t m_timing;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};
