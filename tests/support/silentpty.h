// A serial adapter with nothing behind it: a pseudo-terminal whose slave side opens like a port
// and on which nobody ever answers.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

class CSilentPty {
  public:
    CSilentPty() : m_master(::posix_openpt(O_RDWR | O_NOCTTY)) {
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            m_slave = ::ptsname(m_master);
        }
    }
    ~CSilentPty() {
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    CSilentPty(const CSilentPty&) = delete;
    CSilentPty& operator=(const CSilentPty&) = delete;

    // Empty when no pseudo-terminal could be made.
    const std::string& slave() const { return m_slave; }

  private:
    int m_master;
    std::string m_slave;
};
