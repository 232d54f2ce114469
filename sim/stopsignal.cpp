/*
 * Uses a non-blocking pipe as a stop flag that other threads can poll. raise() writes a byte so
 * the read end turns readable, reset() drains it, and sleepUntil() waits on it with ppoll.
 */
#include "sim/stopsignal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>

CStopSignal::CStopSignal() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    m_read = fds[0];
    m_write = fds[1];
}

CStopSignal::~CStopSignal() {
    ::close(m_read);
    ::close(m_write);
}

void CStopSignal::raise() {
    // Only the first raise since a reset writes a byte.
    if (!m_raised.exchange(true)) {
        const uint8_t byte = 1;
        // A full pipe is already readable, which is all that counts.
        [[maybe_unused]] const ssize_t n = ::write(m_write, &byte, 1);
    }
}

void CStopSignal::reset() {
    uint8_t buffer[16];
    // The read end is non-blocking, so this loop ends once the pipe is empty.
    while (::read(m_read, buffer, sizeof buffer) > 0) {
    }
    m_raised = false;
}

bool CStopSignal::sleepUntil(Clock::time_point deadline) const {
    pollfd pfd{m_read, POLLIN, 0};
    // ppoll can return early, on the byte or on an interrupt, so the flag and the time left are
    // checked again on each pass.
    for (;;) {
        if (raised()) {
            return false;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            return true;
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1000000000),
                               static_cast<long>(ns % 1000000000)};
        ::ppoll(&pfd, 1, &timeout, nullptr);
    }
}
