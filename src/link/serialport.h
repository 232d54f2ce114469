// The thin wrapper round one serial port through which the program talks to the controller:
// blocking reads and writes with time-outs, line settings, purge and line-error state. Every
// failure of the system's serial interface becomes a CRSError (code 5 on open, 6 otherwise).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/rserror.h"
#include "link/serialline.h"

// The system's side of the port is in serialport_posix.cpp (termios) and serialport_win32.cpp
// (a Windows COM port); serialport.cpp holds what both share.

// Line settings block. Fields the Linux driver has no notion of (limits, abort on error) are
// kept as set and given back by getState.
struct lineSettings_t {
    enum parity_t : uint8_t {
        NOPARITY = 0,
        ODDPARITY = 1,
        EVENPARITY = 2,
        MARKPARITY = 3,
        SPACEPARITY = 4
    };
    enum stopBits_t : uint8_t { ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2 };
    enum lineControl_t : uint8_t { CONTROL_DISABLE = 0, CONTROL_ENABLE = 1, CONTROL_HANDSHAKE = 2 };

    uint32_t baudRate = 9600;
    uint8_t byteSize = 8;
    uint8_t parity = NOPARITY;
    uint8_t stopBits = ONESTOPBIT;
    bool binary = true;
    bool parityCheck = false;
    bool outxCtsFlow = false;
    bool outxDsrFlow = false;
    uint8_t dtrControl = CONTROL_DISABLE;
    bool dsrSensitivity = false;
    bool txContinueOnXoff = true;
    bool outX = false;
    bool inX = false;
    bool errorCharReplace = false;
    bool nullStrip = false;
    uint8_t rtsControl = CONTROL_DISABLE;
    bool abortOnError = true;
    uint16_t xonLim = 2048;
    uint16_t xoffLim = 512;
    char xonChar = 0x11;
    char xoffChar = 0x13;
    char errorChar = 0;
    char eofChar = 0;
    char evtChar = 0;
};

// Time-outs in ms: a read of n bytes ends after n * readTotalMultiplier + readTotalConstant;
// a read interval of 0 does not limit the gap between bytes. Write time-outs of 0 mean the
// default write time-out (the port never blocks forever).
struct commTimeouts_t {
    uint32_t readIntervalTimeout = 0;
    uint32_t readTotalTimeoutMultiplier = 0;
    uint32_t readTotalTimeoutConstant = 0;
    uint32_t writeTotalTimeoutMultiplier = 0;
    uint32_t writeTotalTimeoutConstant = 0;
};

// The part of the line settings that configure changes.
struct portSettings_t {
    uint32_t baudRate = 14400;
    uint8_t byteSize = 8;
    uint8_t parity = lineSettings_t::NOPARITY;
    uint8_t stopBits = lineSettings_t::ONESTOPBIT;
    uint32_t rtsControl = lineSettings_t::CONTROL_DISABLE;
};

// Line error flags returned by clearCommError.
enum commError_t : uint32_t {
    CE_RXOVER = 0x0001,
    CE_OVERRUN = 0x0002,
    CE_RXPARITY = 0x0004,
    CE_FRAME = 0x0008,
    CE_BREAK = 0x0010,
};

class CSerialPort : public IErrorHelper<CRSError> {
  public:
    static constexpr int DEFAULT_WRITE_TIMEOUT_MS = 2000;
    // The read time-out of a port just opened, before setTimeout.
    static constexpr uint32_t DEFAULT_READ_TIMEOUT_MS = 1000;

    CSerialPort() = default;
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens numbered port n through the port-number mapping.
    void open(uint32_t portNumber);
    // Opens a device path (empty: the number maps to no device); portNumber is what
    // getPortNumber reports afterwards (0: none).
    void openPath(const std::string& path, uint32_t portNumber = 0);
    void close();
    bool isOpen() const { return m_handle != -1; }
    uint32_t getPortNumber() const { return m_portNumber; }
    const std::string& getPath() const { return m_path; }

    void getState(lineSettings_t& settings);
    void setState(const lineSettings_t& settings);
    void getTimeout(commTimeouts_t& timeouts);
    void setTimeout(const commTimeouts_t& timeouts);
    void configure(const portSettings_t& settings);

    // Returns the bytes read; fewer than count (also 0) when the time-out expires. followedBy:
    // bytes the sender sends right behind these (the rest of a frame); the wait for the first
    // part then covers them too, so that a whole frame costs one wake-up, not one per piece.
    // Against a sender that keeps to the line's speed, the first read after a write sleeps
    // until the answer can have crossed the line after the request, so that an answer that
    // follows at once costs the reader one wake-up. A faster sender (an unpaced simulator) is
    // never waited for.
    size_t read(void* buffer, size_t count, size_t followedBy = 0);
    size_t write(const void* buffer, size_t count);
    void purgeIn();
    void purgeOut();
    // Line error flags since the last call (0 = clean), or the system's error number.
    uint32_t clearCommError();

    // Why a device cannot be opened for lack of permission: the group to join when it is a
    // serial-port group a user may join (dialout, uucp), otherwise the owner, group and mode.
    static std::string permissionHint(const std::string& group, const std::string& owner,
                                      unsigned mode);

  private:
    // A CRSError with its where text and, for people, the device path and the system's words.
    [[noreturn]] void raise(int32_t code, const std::string& where, std::string reason,
                            int32_t line) const;
    std::string reasonOf(int err) const;
    [[noreturn]] void stateError(const char* name, int err);
    [[noreturn]] void ioError(const char* name, int err);
    void applyModemLines(const lineSettings_t& settings, const char* name);
    int waitFor(short events, int timeoutMs, const char* name);
    void awaitRest(size_t bytes, std::chrono::steady_clock::time_point deadline) const;
    std::chrono::microseconds wireTime(size_t bytes) const;
    void awaitAnswer(size_t bytes, std::chrono::steady_clock::time_point sentAt,
                     std::chrono::steady_clock::time_point deadline) const;
    void judgeSender(size_t got, std::chrono::steady_clock::time_point sentAt);

    // The open line: a file descriptor on POSIX, a HANDLE's value on Windows; -1 when closed.
    std::intptr_t m_handle = -1;
    uint32_t m_portNumber = 0;
    std::string m_path;
    lineSettings_t m_settings;
    commTimeouts_t m_timeouts;
    lineErrorCounts_t m_lastCounts;
    // When the last write's bytes have left the line, until the first read after it.
    std::optional<std::chrono::steady_clock::time_point> m_sentAt;
    // Whether the far end's answers arrive no faster than the line carries them; judged
    // again every SENDER_RECHECK answers, so that a wrong judgement does not last.
    static constexpr unsigned SENDER_RECHECK = 16;
    bool m_pacedSender = false;
    // Whether the driver keeps line error counters (a pseudo-terminal does not).
    bool m_countsError = true;
    unsigned m_answersSinceJudged = 0;
};
