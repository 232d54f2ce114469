// Ctrl-C while orven-cli talks to the controller: for as long as an object of this class lives,
// Ctrl-C (SIGINT on POSIX; Ctrl+C, Ctrl+Break and closing the console window on Windows) no
// longer ends the process in the middle of an exchange or of a write sequence but only raises a
// flag, which the work looks at between exchanges. The previous handling is restored when the
// object goes. The flag is process-wide because a signal handler can reach nothing else.
#pragma once

#include <memory>

class CInterruptSignal {
  public:
    CInterruptSignal();
    ~CInterruptSignal();
    CInterruptSignal(const CInterruptSignal&) = delete;
    CInterruptSignal& operator=(const CInterruptSignal&) = delete;

    bool raised() const;
    // Waits in short steps until standard input has something to read (true) or the flag is
    // raised (false).
    bool waitForInput() const;

  private:
    struct previous_t;  // the system's handling before this object
    std::unique_ptr<previous_t> m_previous;
};
