#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "cli/interruptsignal.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

}  // namespace

struct CInterruptSignal::previous_t {
    struct sigaction action {};
    bool installed = false;
};

CInterruptSignal::CInterruptSignal() : m_previous(std::make_unique<previous_t>()) {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the serial port finishes the exchange it is in.
    action.sa_flags = SA_RESTART;
    m_previous->installed = ::sigaction(SIGINT, &action, &m_previous->action) == 0;
}

CInterruptSignal::~CInterruptSignal() {
    if (m_previous->installed) {
        ::sigaction(SIGINT, &m_previous->action, nullptr);
    }
}

bool CInterruptSignal::raised() const {
    return interrupted != 0;
}

bool CInterruptSignal::waitForInput() const {
    // Ctrl-C restarts a blocked read: wait for input in short steps instead.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (!raised()) {
        const int ready = ::poll(&input, 1, 100);
        if (ready > 0) {
            break;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
    return !raised();
}
