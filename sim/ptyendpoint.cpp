/*
 * Owns the master descriptor of a pseudo-terminal pair opened in the constructor. read and write
 * poll it, optionally alongside a cancel descriptor, so a blocked caller can be woken from another
 * thread. hangUp closes the master, after which read returns -1 and write returns false. The
 * master is non-blocking, so write retries after a poll whenever the line is full.
 */
#include "sim/ptyendpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

CPtyEndpoint::CPtyEndpoint() {
    // With O_NONBLOCK, waiting happens only in poll, never inside the read or write system calls.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_master < 0) {
        fail("posix_openpt");
    }
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        // errno is saved across close so that the exception reports the failed call, not the
        // result of close.
        const int err = errno;
        ::close(m_master);
        errno = err;
        fail("unlockpt");
    }
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        const int err = errno;
        ::close(m_master);
        errno = err;
        fail("ptsname_r");
    }
    m_slavePath = name;
    // Raw from the start, so nothing is echoed or translated before the program configures it.
    termios tio{};
    // If the attributes cannot be read, the line is left in the mode the system opened it with.
    if (::tcgetattr(m_master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_master, TCSANOW, &tio);
    }
}

CPtyEndpoint::~CPtyEndpoint() {
    hangUp();
}

long CPtyEndpoint::read(uint8_t* buffer, size_t count, int timeoutMs, int cancelFd) {
    if (m_master < 0) {
        return -1;
    }
    pollfd fds[2] = {{m_master, POLLIN, 0}, {cancelFd, POLLIN, 0}};
    const nfds_t n = cancelFd >= 0 ? 2 : 1;
    int r;
    do {
        r = ::poll(fds, n, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // A time-out, a poll failure or any event on the cancel descriptor all return 0; the cancel
    // check comes before any data is read.
    if (r <= 0 || (n == 2 && fds[1].revents != 0)) {
        return 0;
    }
    if (!(fds[0].revents & POLLIN)) {
        // POLLHUP: the program's side is closed. Wait so that callers do not spin.
        const int pause = timeoutMs < 0 || timeoutMs > 20 ? 20 : timeoutMs;
        ::poll(fds + 1, n - 1, pause);
        return 0;
    }
    const ssize_t got = ::read(m_master, buffer, count);
    // A read error or end of file is reported as 0, the same as a time-out.
    return got > 0 ? got : 0;
}

bool CPtyEndpoint::write(const uint8_t* data, size_t count, int cancelFd) {
    size_t sent = 0;
    while (m_master >= 0 && sent < count) {
        const ssize_t n = ::write(m_master, data + sent, count - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd fds[2] = {{m_master, POLLOUT, 0}, {cancelFd, POLLIN, 0}};
            const nfds_t watched = cancelFd >= 0 ? 2 : 1;
            // Waits at most 100 ms for room, then retries the write even if poll timed out; only
            // the cancel descriptor ends the loop early.
            if (::poll(fds, watched, 100) > 0 && watched == 2 && fds[1].revents != 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    return sent == count;
}

void CPtyEndpoint::hangUp() {
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}
