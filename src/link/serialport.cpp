#include "link/serialport.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "multilang/translate.h"
#include "platform/portmap.h"

namespace {

const char* const FILE_NAME = "serialport";

using Clock = std::chrono::steady_clock;

}  // namespace

CSerialPort::~CSerialPort() {
    close();
}

void CSerialPort::open(uint32_t portNumber) {
    openPath(CPortMap().devicePath(portNumber), portNumber);
}

void CSerialPort::raise(int32_t code, const std::string& where, std::string reason,
                        int32_t line) const {
    CRSError error(code, where, line, FILE_NAME);
    error.setReason(std::move(reason));
    throw error;
}

std::string CSerialPort::permissionHint(const std::string& group, const std::string& owner,
                                        unsigned mode) {
    if (group == "dialout" || group == "uucp") {
        return translate("użytkownik musi należeć do grupy") + " '" + group + "'";
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", mode & 07777u);
    return translate("właściciel") + " " + owner + ", " + translate("grupa") + " " + group + ", " +
           translate("uprawnienia") + " " + octal;
}

void CSerialPort::stateError(const char* name, int err) {
    const uint32_t cce = clearCommError();
    raise(6,
          std::string(name) + "\n GetLastError() = " + std::to_string(err) +
              "\n clearCommError() = " + std::to_string(cce),
          reasonOf(err), __LINE__);
}

void CSerialPort::ioError(const char* name, int err) {
    raise(6, std::string(name) + " - GetLastError()=" + std::to_string(err), reasonOf(err),
          __LINE__);
}

void CSerialPort::configure(const portSettings_t& settings) {
    lineSettings_t state;
    getState(state);
    state.baudRate = settings.baudRate;
    state.byteSize = settings.byteSize;
    state.parity = settings.parity;
    state.stopBits = settings.stopBits;
    state.rtsControl = static_cast<uint8_t>(settings.rtsControl & 3u);
    setState(state);
}

// The rest of a frame is on its way, one byte per ten bit times: waking for each byte costs
// the reader a system call per byte, so wait the time the rest takes on the line (never past
// the read's deadline) and take it in one call. The wait ends one byte early and the read
// waits for the last byte's arrival, so that the reader never sleeps past the frame's end.
// A sender faster than the configured speed (a pseudo-terminal) has sent everything by the
// first read and is never waited for.
void CSerialPort::awaitRest(size_t bytes, Clock::time_point deadline) const {
    if (m_settings.baudRate == 0 || bytes <= 1) {
        return;
    }
    const auto onLine = wireTime(bytes - 1);
    const auto now = Clock::now();
    std::this_thread::sleep_until(deadline - now < onLine ? deadline : now + onLine);
}

// The answer cannot be whole before the request has left the line and the answer has crossed
// it: waking earlier only finds a part of it, and a wake-up at that moment comes no later
// after the last byte than a wait for its arrival would.
void CSerialPort::awaitAnswer(size_t bytes, Clock::time_point sentAt,
                              Clock::time_point deadline) const {
    const auto whole = sentAt + wireTime(bytes);
    if (Clock::now() < whole) {
        std::this_thread::sleep_until(deadline < whole ? deadline : whole);
    }
}

std::chrono::microseconds CSerialPort::wireTime(size_t bytes) const {
    constexpr uint64_t BITS_PER_BYTE = 10;  // start, 8 data, stop
    return m_settings.baudRate == 0
               ? std::chrono::microseconds(0)
               : std::chrono::microseconds(bytes * BITS_PER_BYTE * 1000000u / m_settings.baudRate);
}
