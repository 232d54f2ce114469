#include <windows.h>

#include <atomic>

#include "cli/interruptsignal.h"

namespace {

std::atomic<bool> interrupted{false};
// Set while an object lives and its work has not finished; closing the console waits for it.
std::atomic<HANDLE> workDone{nullptr};

// Windows ends the process once this returns from a console close (and after about five
// seconds in any case): wait for the work to stop safely first, as on Ctrl+C.
constexpr DWORD CLOSE_WAIT_MS = 4500;

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            interrupted = true;
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            interrupted = true;
            if (HANDLE done = workDone.load(); done != nullptr) {
                ::WaitForSingleObject(done, CLOSE_WAIT_MS);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

struct CInterruptSignal::previous_t {
    bool installed = false;
    HANDLE done = nullptr;
};

CInterruptSignal::CInterruptSignal() : m_previous(std::make_unique<previous_t>()) {
    interrupted = false;
    m_previous->done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    workDone = m_previous->done;
    m_previous->installed = ::SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
}

CInterruptSignal::~CInterruptSignal() {
    if (m_previous->done != nullptr) {
        // A console close waiting in the handler may now let the process end.
        ::SetEvent(m_previous->done);
    }
    if (m_previous->installed) {
        ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    }
    workDone = nullptr;
    if (m_previous->done != nullptr) {
        ::CloseHandle(m_previous->done);
    }
}

bool CInterruptSignal::raised() const {
    return interrupted;
}

bool CInterruptSignal::waitForInput() const {
    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const DWORD type = ::GetFileType(input);
    while (!raised()) {
        if (type == FILE_TYPE_PIPE) {
            DWORD available = 0;
            if (!::PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
                return true;  // the other end closed: the read sees the end of the input
            }
            if (available > 0) {
                return true;
            }
            ::Sleep(100);
        } else if (type == FILE_TYPE_CHAR) {
            if (::WaitForSingleObject(input, 100) == WAIT_OBJECT_0) {
                return true;
            }
        } else {
            return true;  // a file never blocks
        }
    }
    return false;
}
