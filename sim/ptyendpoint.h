// The controller's end of a pseudo-terminal pair: the program opens slavePath() as its serial
// port, the simulator reads and writes the master side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CPtyEndpoint {
  public:
    // Opens a new pseudo-terminal pair in raw mode; throws std::system_error on failure.
    CPtyEndpoint();
    ~CPtyEndpoint();
    CPtyEndpoint(const CPtyEndpoint&) = delete;
    CPtyEndpoint& operator=(const CPtyEndpoint&) = delete;

    const std::string& slavePath() const { return m_slavePath; }
    int fd() const { return m_master; }
    bool isOpen() const { return m_master >= 0; }

    // Up to count bytes, waiting at most timeoutMs (negative: no limit) for the first; 0 on
    // time-out, when cancelFd becomes readable, or when the program's side is not open (after
    // a short wait, so that callers do not spin). -1 after hangUp.
    long read(uint8_t* buffer, size_t count, int timeoutMs, int cancelFd = -1);
    // Writes everything (waits while the line is full); false when the master is closed or
    // cancelFd becomes readable first.
    bool write(const uint8_t* data, size_t count, int cancelFd = -1);
    // Closes the master: the program's port sees the line vanish, as when an adapter is pulled.
    void hangUp();

  private:
    int m_master = -1;
    std::string m_slavePath;
};
