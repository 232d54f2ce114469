/*
 * Looks up a device path for a port number: a per-user override under overrideKey wins over the
 * platform's default path. The detected port list is built on first use and then kept in
 * m_detected.
 */
#include "platform/portmap.h"

CPortMap::CPortMap(CUserStore store, std::filesystem::path sysClassTty,
                   std::filesystem::path devFolder)
    : m_store(std::move(store)),
      m_sysClassTty(std::move(sysClassTty)),
      m_dev(std::move(devFolder)) {}

std::string CPortMap::overrideKey(unsigned portNumber) {
    return "Ports/COM" + std::to_string(portNumber);
}

std::string CPortMap::devicePath(unsigned portNumber) const {
    // Zero names no port; the POSIX default lookup indexes ports[portNumber - 1], so zero must not
    // reach it.
    if (portNumber == 0) {
        return {};
    }
    if (auto path = m_store.get(overrideKey(portNumber)); !path.empty()) {
        return path;
    }
    return defaultPath(portNumber);
}

const std::vector<std::string>& CPortMap::detectedPorts() const {
    if (!m_detected) {
        m_detected = detect();
    }
    return *m_detected;
}
