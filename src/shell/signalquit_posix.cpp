/*
 * Turns SIGINT and SIGTERM into a call of the stored function on the window thread. The handler
 * writes one byte into one end of a socket pair. A QSocketNotifier on the other end wakes the
 * event loop, reads the byte and calls m_onSignal. The pair lives at file scope so that the
 * handler can reach it.
 */
#include "shell/signalquit.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

// The write end for the handler: the only thing a signal handler may safely do is write.
int signalPipe[2] = {-1, -1};

// The byte holds the signal number cut to a char. The reader never looks at its value; only its
// arrival matters.
void onSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

CSignalQuit::CSignalQuit(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal)) {
    // If the pair cannot be made, no notifier and no handlers are installed, and both signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Reading the byte empties the socket. Otherwise the notifier would report it as readable
        // again at once.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        if (m_onSignal) {
            m_onSignal();
        }
    });
    struct sigaction action {};
    action.sa_handler = ::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal start again instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

CSignalQuit::~CSignalQuit() {
    if (signalPipe[0] < 0) {
        return;
    }
    // The default actions are restored before the sockets close, so a later signal no longer
    // reaches a handler whose descriptor is closed.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
