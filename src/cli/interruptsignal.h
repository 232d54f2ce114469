// Ctrl-C while orven-cli talks to the controller: for as long as an object of this class lives,
// SIGINT no longer ends the process in the middle of an exchange or of a write sequence but only
// raises a flag, which the work looks at between exchanges. The previous handling is restored
// when the object goes. The flag is process-wide because a signal handler can reach nothing
// else.
#pragma once

#include <csignal>

class CInterruptSignal {
  public:
    CInterruptSignal();
    ~CInterruptSignal();
    CInterruptSignal(const CInterruptSignal&) = delete;
    CInterruptSignal& operator=(const CInterruptSignal&) = delete;

    bool raised() const;
    // Waits until the file descriptor has input (or its end) to read; false when Ctrl-C came
    // first. A blocked read would be restarted after the signal and wait on.
    bool waitForInput(int fd) const;

  private:
    static constexpr int POLL_STEP_MS = 100;
    struct sigaction m_previous {};
    bool m_installed = false;
};
