#include "cli/secretinput.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace {

// What the signal handler restores: a handler can reach nothing but process-wide data.
struct termios savedTerminal {};
volatile std::sig_atomic_t terminalFd = -1;

constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreAndEnd(int signal) {
    if (terminalFd >= 0) {
        ::tcsetattr(terminalFd, TCSANOW, &savedTerminal);
    }
    // The signal ends the program as it would have without us, once the handler returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off for as long as the object lives; the handlers put the terminal back on a signal.
class CEchoOff {
  public:
    explicit CEchoOff(int fd) {
        if (::tcgetattr(fd, &savedTerminal) != 0) {
            return;
        }
        terminalFd = fd;
        struct sigaction action {};
        action.sa_handler = restoreAndEnd;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
            ::sigaction(ENDING_SIGNALS[i], &action, &m_previous[i]);
        }
        struct termios quiet = savedTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_active = ::tcsetattr(fd, TCSANOW, &quiet) == 0;
    }
    ~CEchoOff() {
        if (terminalFd < 0) {
            return;
        }
        ::tcsetattr(terminalFd, TCSANOW, &savedTerminal);
        terminalFd = -1;
        for (size_t i = 0; i < ENDING_SIGNALS.size(); ++i) {
            ::sigaction(ENDING_SIGNALS[i], &m_previous[i], nullptr);
        }
    }
    CEchoOff(const CEchoOff&) = delete;
    CEchoOff& operator=(const CEchoOff&) = delete;

    bool active() const { return m_active; }

  private:
    std::array<struct sigaction, ENDING_SIGNALS.size()> m_previous{};
    bool m_active = false;
};

}  // namespace

bool CSecretInput::readLine(std::istream& in, std::ostream& err, const std::string& prompt,
                            std::string& line) {
    const int fd = STDIN_FILENO;
    if (::isatty(fd) != 1) {
        return static_cast<bool>(std::getline(in, line));
    }
    err << prompt << std::flush;
    bool read = false;
    {
        const CEchoOff quiet(fd);
        read = static_cast<bool>(std::getline(in, line));
    }
    // The Enter that ended the line was not echoed either.
    err << "\n" << std::flush;
    return read;
}
