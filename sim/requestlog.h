// The requests the simulated controller received, in arrival order, for tests to check that
// operations send the right frames in the right order, and optionally a file with one line per
// request for people watching a program talk to the simulator. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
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
    // The most requests kept in memory by default, older ones dropped first: over an hour of
    // samples at the real line speed, about 5 MB of sample requests and under 30 MB even if
    // every request carried the largest payload; far more than any test asks for.
    static constexpr size_t DEFAULT_LIMIT = 1u << 16;

    explicit CRequestLog(size_t limit = DEFAULT_LIMIT) : m_limit(limit) {}

    // The most requests kept from now on; 0 keeps none (the file and the count still run).
    void setLimit(size_t limit);
    // From now on every request is also written to path as one line; false when it cannot be
    // opened, with the reason in error.
    bool writeTo(const std::string& path, std::string& error);

    void record(loggedRequest_t request);
    std::vector<loggedRequest_t> entries() const;
    // Requests kept in memory.
    size_t size() const;
    // Requests received since the start, kept or not.
    uint64_t received() const;
    void clear();
    // Waits until at least count requests are logged; false on time-out.
    bool waitForSize(size_t count, std::chrono::milliseconds timeout) const;

  private:
    void writeLine(const loggedRequest_t& request);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    size_t m_limit;
    std::deque<loggedRequest_t> m_entries;
    uint64_t m_received = 0;
    std::ofstream m_file;
    std::chrono::steady_clock::time_point m_fileStart;
};
