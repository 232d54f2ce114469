#include "platform/portmap.h"

#include "platform/windevices.h"

std::string CPortMap::defaultPath(unsigned portNumber) const {
    // Every number names a port, also above 9; one that does not exist fails to open at once.
    return "COM" + std::to_string(portNumber);
}

std::vector<std::string> CPortMap::detect() const {
    return registrySerialPorts();
}

std::string CPortMap::friendlyName(const std::string& path) {
    std::string name = path;
    if (name.rfind("\\\\.\\", 0) == 0) {
        name = name.substr(4);
    }
    for (const winSerialDevice_t& device : serialDevices()) {
        if (!device.portName.empty() && device.portName == name) {
            return device.friendlyName;
        }
    }
    return {};
}
