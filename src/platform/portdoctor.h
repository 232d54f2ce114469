// Why no controller answers on a serial port, and how to fix it: no such device (with the serial
// devices the system sees), no permission (joining the device's group where its mode lets the
// group in, a udev rule where it does not), busy (on POSIX the process that holds it, from /proc;
// on Windows "in use by another program"), a modem manager that probes USB adapters (POSIX), an
// adapter without a working driver (Windows, from SetupAPI's problem code), a path that is no
// serial port at all (a folder, a file, a device without a line), or a port that opens but where
// no controller of ours answers.
#pragma once

#include <string>
#include <vector>

enum class portCause_t {
    answers,
    missing,
    permission,
    busy,
    modemManager,
    notSerial,
    noDriver,
    notController
};

// What a path that is no serial port is.
enum class pathKind_t { port, folder, file, otherDevice };

struct portDiagnosis_t {
    std::string path;
    portCause_t cause = portCause_t::notController;
    // busy: "name (PID n)", empty when the system does not tell; noDriver: the adapter's name
    // and problem code.
    std::string holder;
    // permission: the device's owner, group and mode, when it could be looked at
    std::string owner;
    std::string group;
    unsigned mode = 0;
    pathKind_t kind = pathKind_t::port;  // notSerial
};

class CPortDoctor {
  public:
    // devFolder and procFolder are the system's unless a test gives its own.
    explicit CPortDoctor(std::string devFolder = "/dev", std::string procFolder = "/proc");

    // What opening the path finds, without talking to it: missing, permission, busy, or (when it
    // opens) modemManager while a modem manager runs and the port is a USB adapter, otherwise
    // notController.
    portDiagnosis_t examine(const std::string& path) const;
    // The cause of a failed open from its errno (Windows: its GetLastError code).
    portDiagnosis_t classify(const std::string& path, int error) const;

    // The devices of the port numbers first..last as the program numbers them, then the USB
    // serial devices, each once; given comes first when not empty.
    std::vector<std::string> searchedPorts(const std::string& given, unsigned first,
                                           unsigned last) const;
    // The ports of a search examined: the adapter summary first, then each path, "path:" and
    // its advice indented below, in the current language.
    std::string report(const std::vector<std::string>& paths) const;
    static std::string report(const std::vector<portDiagnosis_t>& found, const CPortDoctor& doctor);

    // "/dev/ttyUSB0", "/dev/ttyACM0"... in name order; on Windows the serial ports it knows
    // ("COM3", by number).
    std::vector<std::string> usbSerialDevices() const;
    // "No USB serial adapter is plugged in" when the kernel sees none, else empty; said before
    // the ports of a search, whose serial ports alone would not tell it.
    std::string adapterSummary() const;
    // The processes that have the path open, "name (PID n)", comma-separated.
    std::string holderOf(const std::string& path) const;
    bool modemManagerRunning() const;

    // The cause and its fix in the current language, one or more lines.
    std::string advice(const portDiagnosis_t& diagnosis) const;
    // A short name of the cause for scripts: "missing", "permission"...
    static const char* causeName(portCause_t cause);

  private:
    // The system's side of the advice for a missing port and for a refused one.
    std::string seenDevicesAdvice() const;
    std::string permissionAdvice(const portDiagnosis_t& diagnosis) const;

    std::string m_dev;
    std::string m_proc;
};
