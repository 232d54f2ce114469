// The requests the simulated controller received, in arrival order, for tests to check that
// operations send the right frames in the right order. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct loggedRequest_t {
    uint8_t type = 0;
    uint8_t command = 0;           // COMMAND requests: the command code; 0 otherwise
    uint16_t argument = 0;         // COMMAND requests: the argument word; 0 otherwise
    std::vector<uint8_t> payload;  // host order
    bool checksumOk = true;
};

class CRequestLog {
  public:
    void record(loggedRequest_t request);
    std::vector<loggedRequest_t> entries() const;
    size_t size() const;
    void clear();
    // Waits until at least count requests are logged; false on time-out.
    bool waitForSize(size_t count, std::chrono::milliseconds timeout) const;

  private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<loggedRequest_t> m_entries;
};
