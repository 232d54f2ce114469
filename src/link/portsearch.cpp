/*
 * Finds the controller by trying ports in a fixed order on the device's one shared serial port.
 * Each try closes and reopens that port under the device mutex, applies the controller's line
 * settings, then identifies the controller after the lock is released; the first try that
 * identifies it ends the search. Serial errors during a try are reported through the device's
 * hooks and count as a miss, and a numbered port that succeeds is stored as the remembered one.
 */
#include "link/portsearch.h"

#include "link/lpgdevice.h"
#include "link/uservalues.h"
#include "link/waitwindow.h"
#include "multilang/translate.h"
#include "platform/portmap.h"

CPortSearch::CPortSearch(CLPGDevice& device, const CUserValues& values)
    : m_device(device), m_values(values) {}

// The order is the hand-given path, then the remembered port (0 means none), then FIRST_PORT to
// LAST_PORT. With no path and port 3 remembered, the list holds 8 entries: port 3 first, and port
// 3 again in its numbered place.
std::vector<portCandidate_t> CPortSearch::candidates() const {
    const CPortMap ports;
    std::vector<portCandidate_t> candidates;
    if (!m_explicitPath.empty()) {
        candidates.push_back({0, m_explicitPath});
    }
    if (const unsigned last = m_values.lastPortNumber(); last != 0) {
        candidates.push_back({last, ports.devicePath(last)});
    }
    for (unsigned n = FIRST_PORT; n <= LAST_PORT; ++n) {
        candidates.push_back({n, ports.devicePath(n)});
    }
    return candidates;
}

bool CPortSearch::search() {
    bool found = false;
    for (const portCandidate_t& candidate : candidates()) {
        if (tryCandidate(candidate)) {
            found = true;
            break;
        }
    }
    // In demonstration mode identify returns before setting the indicator, so this call is what
    // sets it then.
    if (found) {
        m_device.hooks().setConnectionIndicator(true);
    }
    return found;
}

bool CPortSearch::tryCandidate(const portCandidate_t& candidate) {
    return tryOpened(candidate.number, candidate.path);
}

bool CPortSearch::tryPort(unsigned portNumber) {
    return tryOpened(portNumber, CPortMap().devicePath(portNumber));
}

bool CPortSearch::tryPath(const std::string& path) {
    return tryOpened(0, path);
}

// Holding the mutex keeps an exchange from running on the port while it closes.
void CPortSearch::release() {
    CMutexGuard guard(&m_device.deviceMutex());
    m_device.port().close();
}

void CPortSearch::configureLine(CSerialPort& port, const linkTiming_t& timing) {
    // The time-outs first: they hold even if configuring the line fails halfway.
    commTimeouts_t timeouts;
    timeouts.readIntervalTimeout = 0;
    timeouts.readTotalTimeoutMultiplier = static_cast<uint32_t>(timing.readTotalMultiplierMs);
    timeouts.readTotalTimeoutConstant = static_cast<uint32_t>(timing.readTotalConstantMs);
    port.setTimeout(timeouts);
    lineSettings_t line;
    line.baudRate = 14400;
    line.byteSize = 8;
    line.parity = lineSettings_t::NOPARITY;
    line.stopBits = lineSettings_t::ONESTOPBIT;
    line.dtrControl = lineSettings_t::CONTROL_DISABLE;
    line.rtsControl = lineSettings_t::CONTROL_DISABLE;
    line.abortOnError = true;
    port.setState(line);
}

// Port number 0 marks a hand-given path: it is opened as given and is never stored as the
// remembered port.
bool CPortSearch::tryOpened(unsigned portNumber, const std::string& path) {
    CSerialPort& port = m_device.port();
    try {
        {
            // No exchange may run while the line is being replaced.
            CMutexGuard guard(&m_device.deviceMutex());
            port.close();
            // A failed open throws, leaves the port closed, and is reported by the handler below.
            port.openPath(path, portNumber);
            try {
                configureLine(port, m_device.timing());
            } catch (const IError&) {
                // A line of unknown speed is no line to talk on.
                port.close();
                throw;
            }
        }
        // Identification runs after the guard is released; a silent port returns false with no
        // report.
        if (!identify()) {
            return false;
        }
        if (portNumber != 0) {
            m_values.setLastPortNumber(portNumber);
        }
        return true;
    } catch (const IError& error) {
        // People get the cause in the system's words; the where text is the fallback.
        m_device.hooks().portFailed(
            error.getMessage(), error.getReason().empty() ? error.getWhere() : error.getReason());
        return false;
    }
}

bool CPortSearch::identify() {
    if (m_device.isDemo()) {
        return true;
    }
    // The connection is marked down before the presence test, so a port where nothing answers
    // leaves it down.
    m_device.setConnected(false);
    if (!m_device.testPresence()) {
        return false;
    }
    IUserHooks& hooks = m_device.hooks();
    // The wait window is a local, so it lasts until the method returns and covers every read
    // below.
    CWaitWindow wait(hooks, "Wczytywanie ustawień z urządzenia");
    if (!m_device.readDevInfo()) {
        hooks.showError(translate("Nie powiodło się odczytanie wersji urządzenia!"));
    }
    if (!m_device.readFlags()) {
        hooks.showError(translate("Nie powiodło się odczytanie wersji urządzenia!"));
    }
    if (!m_device.readMountData()) {
        hooks.showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    m_device.setConnected(true);
    hooks.setConnectionIndicator(true);
    if (!m_device.readSettings()) {
        hooks.showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    if (!m_device.readSetupTimes()) {
        hooks.showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    return true;
}
