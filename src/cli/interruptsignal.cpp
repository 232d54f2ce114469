#include "cli/interruptsignal.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

}  // namespace

CInterruptSignal::CInterruptSignal() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the serial port finishes the exchange it is in.
    action.sa_flags = SA_RESTART;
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
