// A Windows COM port: CreateFile on \\.\COMn, a DCB, COMMTIMEOUTS, PurgeComm, ClearCommError.
// serialport.h comes first: its enumerators share their names (and values) with windows.h's
// macros.
#include "link/serialport.h"

#include <windows.h>

#include <cctype>
#include <utility>

#include "multilang/translate.h"
#include "platform/systemerror.h"
#include "platform/widetext.h"

namespace {

// Turns the integer kept in m_handle back into the Windows handle that openPath stored in it.
HANDLE handleOf(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

// "COM12" (as people write it) becomes "\\.\COM12", which also reaches ports above 9.
std::string devicePathOf(const std::string& path) {
    // Only "COM" in any letter case followed by one or more digits is rewritten; "COM" alone,
    // "COM1a" or a full device path come back unchanged. For example "com3" passes the checks and
    // yields \\.\COM3, with the prefix upper-cased.
    if (path.size() > 3 && (path[0] == 'C' || path[0] == 'c') &&
        (path[1] == 'O' || path[1] == 'o') && (path[2] == 'M' || path[2] == 'm')) {
        bool digits = true;
        for (size_t i = 3; i < path.size(); ++i) {
            digits = digits && std::isdigit(static_cast<unsigned char>(path[i]));
        }
        if (digits) {
            return "\\\\.\\COM" + path.substr(3);
        }
    }
    return path;
}

}  // namespace

// Any port this object already holds is closed first, so a failed open leaves it closed.
// portNumber only labels the messages; the path alone decides which device is opened.
void CSerialPort::openPath(const std::string& path, uint32_t portNumber) {
    close();
    if (path.empty()) {
        raise(5,
              "CSerialPort::open(" + std::to_string(portNumber) +
                  ") - GetLastError()=" + std::to_string(ERROR_FILE_NOT_FOUND),
              "port " + std::to_string(portNumber) + ": " + translate("brak urządzenia"), __LINE__);
    }
    // The technical message names the port by number, or by path when the number is 0: path COM3
    // with portNumber 0 gives "CSerialPort::open(COM3) - GetLastError()=" followed by the code.
    const std::string where = "CSerialPort::open(" +
                              (portNumber != 0 ? std::to_string(portNumber) : path) +
                              ") - GetLastError()=";
    const std::string device = devicePathOf(path);
    const std::wstring wide = utf8ToWide(device);
    // No sharing: a port another program holds refuses the open.
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The error code is taken at once, before any later call can overwrite the thread's last
    // error.
    DWORD err = handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
    if (handle != INVALID_HANDLE_VALUE) {
        // Until the owner sets its own, a silent line must never block a read for ever.
        COMMTIMEOUTS timeouts{};
        timeouts.ReadTotalTimeoutConstant = DEFAULT_READ_TIMEOUT_MS;
        timeouts.WriteTotalTimeoutMultiplier = 1;
        timeouts.WriteTotalTimeoutConstant = DEFAULT_WRITE_TIMEOUT_MS;
        // When SetCommTimeouts fails, the handle is closed and that call's own error code is
        // reported as the failure of the open.
        if (!::SetCommTimeouts(handle, &timeouts)) {
            err = ::GetLastError();
            ::CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        std::string reason = path + ": " + systemErrorText(err);
        // Access denied is what CreateFileW returns when another holder has the port, because the
        // open asks for no sharing.
        if (err == ERROR_ACCESS_DENIED) {
            reason += " (" + path + " is in use by another program)";
        }
        raise(5, where + std::to_string(err), std::move(reason), __LINE__);
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_path = path;
    m_portNumber = portNumber;
    // The recorded time-outs start with only the read total constant set. Their write fields stay
    // zero, which setTimeout turns into the same default write time-out the driver was just given.
    m_timeouts = commTimeouts_t{};
    m_timeouts.readTotalTimeoutConstant = DEFAULT_READ_TIMEOUT_MS;
    m_sentAt.reset();
    // Whatever an earlier owner left in the driver's buffers and error state is not ours.
    ::PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    // The results of the purge and the clear are not checked; the open has already succeeded.
    DWORD errors = 0;
    ::ClearCommError(handle, &errors, nullptr);
}

void CSerialPort::close() {
    if (!isOpen()) {
        return;
    }
    ::CloseHandle(handleOf(m_handle));
    m_handle = -1;
}

// Puts the port path in front of the system error text when a path is known, e.g. "COM3: "
// followed by the text.
std::string CSerialPort::reasonOf(int err) const {
    const std::string text = systemErrorText(static_cast<uint32_t>(err));
    return m_path.empty() ? text : m_path + ": " + text;
}

// Reads the driver's DCB and copies each field into settings; the two-bit DTR and RTS control
// fields are widened to uint8_t.
void CSerialPort::getState(lineSettings_t& settings) {
    const char* name = "CSerialPort::getState() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    // The DCB is zeroed and its length set before GetCommState, because the call expects DCBlength
    // to describe the structure.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(handleOf(m_handle), &dcb)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
    settings.baudRate = dcb.BaudRate;
    settings.byteSize = dcb.ByteSize;
    settings.parity = dcb.Parity;
    settings.stopBits = dcb.StopBits;
    settings.binary = dcb.fBinary;
    settings.parityCheck = dcb.fParity;
    settings.outxCtsFlow = dcb.fOutxCtsFlow;
    settings.outxDsrFlow = dcb.fOutxDsrFlow;
    settings.dtrControl = static_cast<uint8_t>(dcb.fDtrControl);
    settings.dsrSensitivity = dcb.fDsrSensitivity;
    settings.txContinueOnXoff = dcb.fTXContinueOnXoff;
    settings.outX = dcb.fOutX;
    settings.inX = dcb.fInX;
    settings.errorCharReplace = dcb.fErrorChar;
    settings.nullStrip = dcb.fNull;
    settings.rtsControl = static_cast<uint8_t>(dcb.fRtsControl);
    settings.abortOnError = dcb.fAbortOnError;
    settings.xonLim = dcb.XonLim;
    settings.xoffLim = dcb.XoffLim;
    settings.xonChar = dcb.XonChar;
    settings.xoffChar = dcb.XoffChar;
    settings.errorChar = dcb.ErrorChar;
    settings.eofChar = dcb.EofChar;
    settings.evtChar = dcb.EvtChar;
}

void CSerialPort::setState(const lineSettings_t& settings) {
    const char* name = "CSerialPort::setState() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    // The DCB is built from zero rather than read back from the driver, so any DCB field not
    // copied from settings goes to the driver as zero.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = settings.baudRate;  // 14400 is CBR_14400, a rate every driver knows
    dcb.fBinary = settings.binary;
    dcb.fParity = settings.parityCheck;
    dcb.fOutxCtsFlow = settings.outxCtsFlow;
    dcb.fOutxDsrFlow = settings.outxDsrFlow;
    // fDtrControl and fRtsControl are two-bit fields, so only the low two bits of the requested
    // value are kept; for example 5 becomes 1.
    dcb.fDtrControl = settings.dtrControl & 3u;
    dcb.fDsrSensitivity = settings.dsrSensitivity;
    dcb.fTXContinueOnXoff = settings.txContinueOnXoff;
    dcb.fOutX = settings.outX;
    dcb.fInX = settings.inX;
    dcb.fErrorChar = settings.errorCharReplace;
    dcb.fNull = settings.nullStrip;
    dcb.fRtsControl = settings.rtsControl & 3u;
    dcb.fAbortOnError = settings.abortOnError;
    dcb.XonLim = settings.xonLim;
    dcb.XoffLim = settings.xoffLim;
    dcb.ByteSize = settings.byteSize;
    dcb.Parity = settings.parity;
    dcb.StopBits = settings.stopBits;
    dcb.XonChar = settings.xonChar;
    dcb.XoffChar = settings.xoffChar;
    dcb.ErrorChar = settings.errorChar;
    dcb.EofChar = settings.eofChar;
    dcb.EvtChar = settings.evtChar;
    // SetCommState's answer is the one to trust: some drivers (Wine's among them) read back
    // another speed than the one they run at.
    if (!::SetCommState(handleOf(m_handle), &dcb)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
    // m_settings changes only after the driver has accepted the whole DCB, so a refused setState
    // leaves the previous record in place.
    m_settings = settings;
}

// The read fields come from the driver, but the write fields come from m_timeouts. The caller
// therefore gets back what it set, including zero write values that setTimeout replaced with the
// default.
void CSerialPort::getTimeout(commTimeouts_t& timeouts) {
    const char* name = "CSerialPort::getTimeout() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    COMMTIMEOUTS system{};
    if (!::GetCommTimeouts(handleOf(m_handle), &system)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
    timeouts = m_timeouts;
    timeouts.readIntervalTimeout = system.ReadIntervalTimeout;
    timeouts.readTotalTimeoutMultiplier = system.ReadTotalTimeoutMultiplier;
    timeouts.readTotalTimeoutConstant = system.ReadTotalTimeoutConstant;
}

void CSerialPort::setTimeout(const commTimeouts_t& timeouts) {
    const char* name = "CSerialPort::setTimeout() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    COMMTIMEOUTS system{};
    system.ReadIntervalTimeout = timeouts.readIntervalTimeout;
    system.ReadTotalTimeoutMultiplier = timeouts.readTotalTimeoutMultiplier;
    system.ReadTotalTimeoutConstant = timeouts.readTotalTimeoutConstant;
    system.WriteTotalTimeoutMultiplier = timeouts.writeTotalTimeoutMultiplier;
    system.WriteTotalTimeoutConstant = timeouts.writeTotalTimeoutConstant;
    if (system.WriteTotalTimeoutMultiplier == 0 && system.WriteTotalTimeoutConstant == 0) {
        // No write time-out at all would let a stalled line block a write for ever.
        system.WriteTotalTimeoutMultiplier = 1;
        system.WriteTotalTimeoutConstant = DEFAULT_WRITE_TIMEOUT_MS;
    }
    if (!::SetCommTimeouts(handleOf(m_handle), &system)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
    // m_timeouts keeps the caller's values, not the substituted defaults, so getTimeout reports
    // them as they were given.
    m_timeouts = timeouts;
}

// The driver completes a read when all count bytes are in or the total time-out has passed, so
// a whole answer already costs the reader one wake-up; the paced waits of the POSIX side have
// nothing to add here.
size_t CSerialPort::read(void* buffer, size_t count, size_t) {
    const char* name = "CSerialPort::read()";
    if (!isOpen()) {
        ioError(name, ERROR_INVALID_HANDLE);
    }
    m_sentAt.reset();
    DWORD got = 0;
    // got may be less than count, down to zero, when the total read time-out passes before every
    // byte arrives; that counts as success, not as an error.
    if (!::ReadFile(handleOf(m_handle), buffer, static_cast<DWORD>(count), &got, nullptr)) {
        ioError(name, static_cast<int>(::GetLastError()));
    }
    return got;
}

size_t CSerialPort::write(const void* buffer, size_t count) {
    const char* name = "CSerialPort::write()";
    if (!isOpen()) {
        ioError(name, ERROR_INVALID_HANDLE);
    }
    DWORD sent = 0;
    // sent can fall short of count when the write time-out ends the transfer; the caller sees this
    // only in the returned count.
    if (!::WriteFile(handleOf(m_handle), buffer, static_cast<DWORD>(count), &sent, nullptr)) {
        ioError(name, static_cast<int>(::GetLastError()));
    }
    return sent;
}

void CSerialPort::purgeIn() {
    const char* name = "CSerialPort::purgeIn() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    if (!::PurgeComm(handleOf(m_handle), PURGE_RXCLEAR)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
}

void CSerialPort::purgeOut() {
    const char* name = "CSerialPort::purgeOut() ";
    if (!isOpen()) {
        stateError(name, ERROR_INVALID_HANDLE);
    }
    if (!::PurgeComm(handleOf(m_handle), PURGE_TXCLEAR)) {
        stateError(name, static_cast<int>(::GetLastError()));
    }
}

// Failures come back in the return value instead of through stateError. A closed port gives
// ERROR_INVALID_HANDLE, a failed ClearCommError gives its Windows error code, and otherwise the
// result is the line-error flags the driver had gathered, which the call also clears.
uint32_t CSerialPort::clearCommError() {
    if (!isOpen()) {
        return ERROR_INVALID_HANDLE;
    }
    DWORD errors = 0;
    if (!::ClearCommError(handleOf(m_handle), &errors, nullptr)) {
        return ::GetLastError();
    }
    return errors;
}
