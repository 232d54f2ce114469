// Maps the program's port numbers (1 = first serial port) to device paths. A per-user setting
// "Ports/COM<n>" overrides a number. Otherwise, on POSIX the machine's real serial ports are
// numbered, USB adapters (ttyUSB*, ttyACM*) first, then on-board ports, skipping virtual
// terminals and on-board UARTs that the driver reports as absent; on Windows number n is COMn
// and the detected ports are those in HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, by number.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/userstore.h"

class CPortMap {
  public:
    // sysClassTty and devFolder are where POSIX finds its ports (a test gives its own).
    explicit CPortMap(CUserStore store = CUserStore(),
                      std::filesystem::path sysClassTty = "/sys/class/tty",
                      std::filesystem::path devFolder = "/dev");

    // Empty when the number maps to nothing. The machine's ports are detected once per map,
    // so a search over several numbers walks the system's devices only once.
    std::string devicePath(unsigned portNumber) const;
    // The detected ports in numbering order (overrides not applied).
    const std::vector<std::string>& detectedPorts() const;

    static std::string overrideKey(unsigned portNumber);
    // How the system names the port's adapter ("USB Serial Port (COM5)"); empty when it does
    // not tell.
    static std::string friendlyName(const std::string& path);

  private:
    std::string defaultPath(unsigned portNumber) const;
    bool isAbsentUart(const std::string& name) const;
    std::vector<std::string> detect() const;

    CUserStore m_store;
    std::filesystem::path m_sysClassTty;
    std::filesystem::path m_dev;
    mutable std::optional<std::vector<std::string>> m_detected;
};
