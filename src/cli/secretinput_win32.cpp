#include "cli/secretinput.h"

#include <windows.h>

namespace {

// Echo off on the console for as long as the object lives. The console's own mode belongs to the
// console, not to the process: it is put back when the object goes, and Ctrl+C ends the reading
// through the console handler, which lets this destructor run.
class CEchoOff {
  public:
    explicit CEchoOff(HANDLE input) : m_input(input) {
        if (::GetConsoleMode(m_input, &m_saved) == 0) {
            return;
        }
        m_active = ::SetConsoleMode(m_input, m_saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
    }
    ~CEchoOff() {
        if (m_active) {
            ::SetConsoleMode(m_input, m_saved);
        }
    }
    CEchoOff(const CEchoOff&) = delete;
    CEchoOff& operator=(const CEchoOff&) = delete;

  private:
    HANDLE m_input;
    DWORD m_saved = 0;
    bool m_active = false;
};

}  // namespace

bool CSecretInput::readLine(std::istream& in, std::ostream& err, const std::string& prompt,
                            std::string& line) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || ::GetConsoleMode(input, &mode) == 0) {
        return static_cast<bool>(std::getline(in, line));
    }
    err << prompt << std::flush;
    bool read = false;
    {
        const CEchoOff quiet(input);
        read = static_cast<bool>(std::getline(in, line));
    }
    // The Enter that ended the line was not echoed either.
    err << "\n" << std::flush;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return read;
}
