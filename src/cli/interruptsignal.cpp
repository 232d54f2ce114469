/*
 * Turns SIGINT into a process-wide flag for the lifetime of the object, and waits on a descriptor
 * in steps so that the flag is seen while waiting.
 */
#include "cli/interruptsignal.h"

#include <poll.h>

#include <cerrno>

namespace {

// The only state the handler touches; sig_atomic_t keeps the write atomic.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

}  // namespace

CInterruptSignal::CInterruptSignal() {
    // Cleared, so a Ctrl-C from before this object does not count.
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the serial port finishes the exchange it is in.
    action.sa_flags = SA_RESTART;
    // The destructor restores the previous handling only when this call succeeded.
    m_installed = ::sigaction(SIGINT, &action, &m_previous) == 0;
}

CInterruptSignal::~CInterruptSignal() {
    if (m_installed) {
        ::sigaction(SIGINT, &m_previous, nullptr);
    }
}

bool CInterruptSignal::raised() const {
    return interrupted != 0;
}

bool CInterruptSignal::waitForInput(int fd) const {
    pollfd input{fd, POLLIN, 0};
    while (!raised()) {
        const int ready = ::poll(&input, 1, POLL_STEP_MS);
        // Input, or a poll error other than EINTR, ends the wait. A timeout or EINTR goes round
        // again and checks the flag.
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            break;
        }
    }
    return !raised();
}
