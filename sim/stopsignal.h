// A stop request a worker thread can wait on alongside its descriptors: once raised, fd()
// stays readable until reset, and every sleep against it ends at once.
#pragma once

#include <atomic>
#include <chrono>

class CStopSignal {
  public:
    using Clock = std::chrono::steady_clock;

    // Throws std::system_error when no pipe can be made.
    CStopSignal();
    ~CStopSignal();
    CStopSignal(const CStopSignal&) = delete;
    CStopSignal& operator=(const CStopSignal&) = delete;

    void raise();
    void reset();
    bool raised() const { return m_raised.load(); }
    // Readable while raised.
    int fd() const { return m_read; }
    // Sleeps until deadline; false when the signal was raised first.
    bool sleepUntil(Clock::time_point deadline) const;

  private:
    int m_read = -1;
    int m_write = -1;
    std::atomic<bool> m_raised{false};
};
