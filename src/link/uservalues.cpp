/*
 * Reads and writes the device's per-user remembered values in the user store, each under its own
 * key. The port number is kept as decimal text and parsed back digit by digit.
 */
#include "link/uservalues.h"

#include "link/cipher.h"

namespace {

const char* const LAST_PORT_KEY = "Last RS nr";
const char* const MOUNT_SERVICE_KEY = "Mount Service Name";
const char* const SERIAL_KEY_KEY = "Device/SerialKey";

}  // namespace

unsigned CUserValues::lastPortNumber() const {
    // Only leading digits count: "abc" is no remembered port.
    const std::string text = m_store.get(LAST_PORT_KEY);
    unsigned value = 0;
    for (char c : text) {
        // The cap keeps the value from overflowing: "1234567" stops at 123456, and "12ab" gives
        // 12.
        if (c < '0' || c > '9' || value > 100000) {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

void CUserValues::setLastPortNumber(unsigned portNumber) const {
    m_store.set(LAST_PORT_KEY, std::to_string(portNumber));
}

std::string CUserValues::mountServiceName() const {
    return m_store.get(MOUNT_SERVICE_KEY);
}

void CUserValues::setMountServiceName(const std::string& name) const {
    m_store.set(MOUNT_SERVICE_KEY, name);
}

void CUserValues::rememberMountService(const std::string& name, bool entered) const {
    // An empty name is not stored, so a name remembered earlier is kept.
    if (entered && !name.empty()) {
        setMountServiceName(name);
    }
}

std::string CUserValues::serialKey() const {
    return m_store.get(SERIAL_KEY_KEY, std::string(DEFAULT_SERIAL_KEY));
}
