#include "link/serialport.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <pwd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "multilang/translate.h"
#include "platform/systemerror.h"

namespace {

using Clock = std::chrono::steady_clock;

int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The permission hint for a device that could not be opened.
std::string accessHintOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    const group* gr = ::getgrgid(st.st_gid);
    const passwd* pw = ::getpwuid(st.st_uid);
    return CSerialPort::permissionHint(gr && gr->gr_name ? gr->gr_name : std::to_string(st.st_gid),
                                       pw && pw->pw_name ? pw->pw_name : std::to_string(st.st_uid),
                                       st.st_mode & 07777);
}

bool driverHasNoSuchControl(int err) {
    return err == ENOTTY || err == EINVAL;
}

// Raw bytes, no modem control, reads that return what is there; 0 or the error.
int makeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        return errno;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~HUPCL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &tio) != 0 ? errno : 0;
}

tcflag_t byteSizeFlag(uint8_t bits) {
    switch (bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

}  // namespace

void CSerialPort::openPath(const std::string& path, uint32_t portNumber) {
    close();
    if (path.empty()) {
        // A port number that maps to no device.
        raise(5,
              "CSerialPort::open(" + std::to_string(portNumber) +
                  ") - GetLastError()=" + std::to_string(ENOENT),
              "port " + std::to_string(portNumber) + ": " + translate("brak urządzenia"), __LINE__);
    }
    const std::string where = "CSerialPort::open(" +
                              (portNumber != 0 ? std::to_string(portNumber) : path) +
                              ") - GetLastError()=";
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // Nobody else may use the line while we talk to the controller.
        // The exclusive flag belongs to the terminal: a refused open must not clear the flag of
        // the program that holds the line, so it is cleared only when this open set it.
        bool setExclusive = false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            err = errno == EWOULDBLOCK ? EBUSY : errno;
        } else if (::ioctl(fd, TIOCEXCL) != 0 && !driverHasNoSuchControl(errno)) {
            err = errno;
        } else {
            setExclusive = true;
            err = makeRaw(fd);
        }
        if (err != 0) {
            if (setExclusive) {
                ::ioctl(fd, TIOCNXCL);
            }
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        std::string reason = path + ": " + systemErrorText(static_cast<uint32_t>(err));
        if (err == EACCES) {
            reason += " (" + accessHintOf(path) + ")";
        } else if (err == EBUSY) {
            reason += " (" + path + " is in use by another program)";
        }
        raise(5, where + std::to_string(err), std::move(reason), __LINE__);
    }
    m_handle = fd;
    m_path = path;
    m_portNumber = portNumber;
    // Until the owner sets its own, a silent line must never block a read for ever.
    m_timeouts = commTimeouts_t{};
    m_timeouts.readTotalTimeoutConstant = DEFAULT_READ_TIMEOUT_MS;
    m_lastCounts = {};
    m_sentAt.reset();
    m_pacedSender = false;
    m_answersSinceJudged = 0;
    m_countsError = true;
    getLineErrorCounts(fdOf(m_handle), m_lastCounts);
}

void CSerialPort::close() {
    if (!isOpen()) {
        return;
    }
    // The exclusive flag belongs to the terminal, not to our descriptor: drop it before leaving.
    ::ioctl(fdOf(m_handle), TIOCNXCL);
    ::close(fdOf(m_handle));
    m_handle = -1;
}

std::string CSerialPort::reasonOf(int err) const {
    return m_path.empty() ? systemErrorText(static_cast<uint32_t>(err))
                          : m_path + ": " + systemErrorText(static_cast<uint32_t>(err));
}

void CSerialPort::getState(lineSettings_t& settings) {
    const char* name = "CSerialPort::getState() ";
    termios tio{};
    if (!isOpen()) {
        stateError(name, EBADF);
    }
    if (::tcgetattr(fdOf(m_handle), &tio) != 0) {
        stateError(name, errno);
    }
    uint32_t baud = 0;
    if (const int err = getLineSpeed(fdOf(m_handle), baud); err != 0) {
        stateError(name, err);
    }
    settings = m_settings;
    settings.baudRate = baud;
    switch (tio.c_cflag & CSIZE) {
        case CS5:
            settings.byteSize = 5;
            break;
        case CS6:
            settings.byteSize = 6;
            break;
        case CS7:
            settings.byteSize = 7;
            break;
        default:
            settings.byteSize = 8;
    }
    if (!(tio.c_cflag & PARENB)) {
        settings.parity = lineSettings_t::NOPARITY;
    } else if (tio.c_cflag & CMSPAR) {
        settings.parity =
            (tio.c_cflag & PARODD) ? lineSettings_t::MARKPARITY : lineSettings_t::SPACEPARITY;
    } else {
        settings.parity =
            (tio.c_cflag & PARODD) ? lineSettings_t::ODDPARITY : lineSettings_t::EVENPARITY;
    }
    settings.stopBits =
        (tio.c_cflag & CSTOPB) ? lineSettings_t::TWOSTOPBITS : lineSettings_t::ONESTOPBIT;
    settings.parityCheck = (tio.c_iflag & INPCK) != 0;
    settings.outX = (tio.c_iflag & IXON) != 0;
    settings.inX = (tio.c_iflag & IXOFF) != 0;
    settings.outxCtsFlow = (tio.c_cflag & CRTSCTS) != 0;
    settings.xonChar = static_cast<char>(tio.c_cc[VSTART]);
    settings.xoffChar = static_cast<char>(tio.c_cc[VSTOP]);
}

void CSerialPort::setState(const lineSettings_t& settings) {
    const char* name = "CSerialPort::setState() ";
    termios tio{};
    if (!isOpen()) {
        stateError(name, EBADF);
    }
    if (::tcgetattr(fdOf(m_handle), &tio) != 0) {
        stateError(name, errno);
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(HUPCL | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= byteSizeFlag(settings.byteSize);
    switch (settings.parity) {
        case lineSettings_t::ODDPARITY:
            tio.c_cflag |= PARENB | PARODD;
            break;
        case lineSettings_t::EVENPARITY:
            tio.c_cflag |= PARENB;
            break;
        case lineSettings_t::MARKPARITY:
            tio.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case lineSettings_t::SPACEPARITY:
            tio.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (settings.stopBits != lineSettings_t::ONESTOPBIT) {
        tio.c_cflag |= CSTOPB;
    }
    if (settings.outxCtsFlow || settings.rtsControl == lineSettings_t::CONTROL_HANDSHAKE) {
        tio.c_cflag |= CRTSCTS;
    }
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (settings.parityCheck) {
        tio.c_iflag |= INPCK;
    }
    if (settings.outX) {
        tio.c_iflag |= IXON;
    }
    if (settings.inX) {
        tio.c_iflag |= IXOFF;
    }
    tio.c_cc[VSTART] = static_cast<cc_t>(settings.xonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(settings.xoffChar);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fdOf(m_handle), TCSANOW, &tio) != 0) {
        stateError(name, errno);
    }
    if (const int err = setLineSpeed(fdOf(m_handle), settings.baudRate); err != 0) {
        stateError(name, err);
    }
    applyModemLines(settings, name);
    m_settings = settings;
}

void CSerialPort::applyModemLines(const lineSettings_t& settings, const char* name) {
    int raise = 0;
    int drop = 0;
    (settings.dtrControl == lineSettings_t::CONTROL_DISABLE ? drop : raise) |= TIOCM_DTR;
    if (settings.rtsControl != lineSettings_t::CONTROL_HANDSHAKE) {
        (settings.rtsControl == lineSettings_t::CONTROL_DISABLE ? drop : raise) |= TIOCM_RTS;
    }
    // A pseudo-terminal has no modem lines; that is not a failure.
    if (drop != 0 && ::ioctl(fdOf(m_handle), TIOCMBIC, &drop) != 0 &&
        !driverHasNoSuchControl(errno)) {
        stateError(name, errno);
    }
    if (raise != 0 && ::ioctl(fdOf(m_handle), TIOCMBIS, &raise) != 0 &&
        !driverHasNoSuchControl(errno)) {
        stateError(name, errno);
    }
}

void CSerialPort::getTimeout(commTimeouts_t& timeouts) {
    if (!isOpen()) {
        stateError("CSerialPort::getTimeout() ", EBADF);
    }
    timeouts = m_timeouts;
}

void CSerialPort::setTimeout(const commTimeouts_t& timeouts) {
    if (!isOpen()) {
        stateError("CSerialPort::setTimeout() ", EBADF);
    }
    m_timeouts = timeouts;
}

// Waits until the descriptor is ready for events; 0 on time-out. A hang-up (adapter pulled,
// simulator gone) is an error, never "not ready yet", so that callers cannot spin on it.
int CSerialPort::waitFor(short events, int timeoutMs, const char* name) {
    pollfd pfd{fdOf(m_handle), events, 0};
    for (;;) {
        const int r = ::poll(&pfd, 1, timeoutMs);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0) {
            ioError(name, errno);
        }
        if (r == 0) {
            return 0;
        }
        if (pfd.revents & events) {
            return 1;
        }
        ioError(name, (pfd.revents & POLLNVAL) ? EBADF : EIO);
    }
}

// The first bytes of an answer, and what waits behind them, against what the line could have
// carried since the request left it: more means a sender faster than the line.
void CSerialPort::judgeSender(size_t got, Clock::time_point sentAt) {
    m_answersSinceJudged = 0;
    const auto byte = wireTime(1);
    const auto now = Clock::now();
    if (byte.count() == 0 || now <= sentAt) {
        // No line speed to keep to, or an answer under way before the request was out.
        m_pacedSender = false;
        return;
    }
    int waiting = 0;
    if (::ioctl(fdOf(m_handle), FIONREAD, &waiting) != 0 || waiting < 0) {
        waiting = 0;
    }
    const auto carried = static_cast<size_t>((now - sentAt) / byte) + 1;
    m_pacedSender = got + static_cast<size_t>(waiting) <= carried;
}

size_t CSerialPort::read(void* buffer, size_t count, size_t followedBy) {
    const char* name = "CSerialPort::read()";
    if (!isOpen()) {
        ioError(name, EBADF);
    }
    const uint64_t totalMs = uint64_t{m_timeouts.readTotalTimeoutMultiplier} * count +
                             m_timeouts.readTotalTimeoutConstant;
    const bool totalLimited = totalMs != 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    auto* out = static_cast<uint8_t*>(buffer);
    size_t got = 0;
    const std::optional<Clock::time_point> sentAt = std::exchange(m_sentAt, std::nullopt);
    bool judging = false;
    if (sentAt) {
        judging = !m_pacedSender || ++m_answersSinceJudged >= SENDER_RECHECK;
        if (!judging) {
            awaitAnswer(count + followedBy, *sentAt,
                        totalLimited ? deadline : Clock::time_point::max());
        }
    }
    // The wait for the rest follows a read that a byte's arrival woke; after that wait a late
    // sender is waited for byte by byte again, so that no wait overshoots the last byte.
    bool waited = false;
    while (got < count) {
        int timeout = totalLimited ? msLeft(deadline) : -1;
        if (m_timeouts.readIntervalTimeout != 0 && got > 0) {
            const int interval = static_cast<int>(m_timeouts.readIntervalTimeout);
            timeout = timeout < 0 ? interval : std::min(timeout, interval);
        }
        // At the deadline what has arrived is still taken: the wait for the rest of a frame
        // may have ended there with the bytes already in.
        if (waitFor(POLLIN, timeout, name) == 0) {
            break;
        }
        const ssize_t n = ::read(fdOf(m_handle), out + got, count - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
            if (judging) {
                judgeSender(got, *sentAt);
                judging = false;
            }
            if (got < count && !waited) {
                awaitRest(count - got + followedBy,
                          totalLimited ? deadline : Clock::time_point::max());
                waited = true;
            } else {
                waited = false;
            }
        } else if (n == 0) {
            ioError(name, EIO);  // readable but empty: the device is gone
        } else if (errno != EAGAIN && errno != EINTR) {
            ioError(name, errno);
        }
    }
    return got;
}

size_t CSerialPort::write(const void* buffer, size_t count) {
    const char* name = "CSerialPort::write()";
    if (!isOpen()) {
        ioError(name, EBADF);
    }
    uint64_t totalMs = uint64_t{m_timeouts.writeTotalTimeoutMultiplier} * count +
                       m_timeouts.writeTotalTimeoutConstant;
    if (totalMs == 0) {
        totalMs = DEFAULT_WRITE_TIMEOUT_MS + count;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    const auto* in = static_cast<const uint8_t*>(buffer);
    size_t sent = 0;
    while (sent < count) {
        const ssize_t n = ::write(fdOf(m_handle), in + sent, count - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ioError(name, errno);
        }
        const int left = msLeft(deadline);
        if (left == 0 || waitFor(POLLOUT, left, name) == 0) {
            break;
        }
    }
    if (sent > 0) {
        // Behind what an earlier write still has on its way.
        const auto now = Clock::now();
        m_sentAt = (m_sentAt && *m_sentAt > now ? *m_sentAt : now) + wireTime(sent);
    }
    return sent;
}

void CSerialPort::purgeIn() {
    if (!isOpen()) {
        stateError("CSerialPort::purgeIn() ", EBADF);
    }
    if (::tcflush(fdOf(m_handle), TCIFLUSH) != 0) {
        stateError("CSerialPort::purgeIn() ", errno);
    }
}

void CSerialPort::purgeOut() {
    if (!isOpen()) {
        stateError("CSerialPort::purgeOut() ", EBADF);
    }
    if (::tcflush(fdOf(m_handle), TCOFLUSH) != 0) {
        stateError("CSerialPort::purgeOut() ", errno);
    }
}

uint32_t CSerialPort::clearCommError() {
    if (!isOpen()) {
        return EBADF;
    }
    if (!m_countsError) {
        return 0;
    }
    lineErrorCounts_t now;
    if (const int err = getLineErrorCounts(fdOf(m_handle), now); err != 0) {
        if (driverHasNoSuchControl(err)) {
            // Asked four times an exchange: a driver without the counters is not asked again.
            m_countsError = false;
            return 0;
        }
        return static_cast<uint32_t>(err);
    }
    uint32_t flags = 0;
    if (now.bufOverrun != m_lastCounts.bufOverrun) {
        flags |= CE_RXOVER;
    }
    if (now.overrun != m_lastCounts.overrun) {
        flags |= CE_OVERRUN;
    }
    if (now.parity != m_lastCounts.parity) {
        flags |= CE_RXPARITY;
    }
    if (now.frame != m_lastCounts.frame) {
        flags |= CE_FRAME;
    }
    if (now.brk != m_lastCounts.brk) {
        flags |= CE_BREAK;
    }
    m_lastCounts = now;
    return flags;
}
