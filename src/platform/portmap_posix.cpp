#include "platform/portmap.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// ttyUSB2 before ttyUSB10.
bool naturalLess(const std::string& a, const std::string& b) {
    const auto split = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) {
            --i;
        }
        const long number = i < s.size() ? std::stol(s.substr(i)) : -1;
        return std::make_pair(s.substr(0, i), number);
    };
    return split(a) < split(b);
}

}  // namespace

bool CPortMap::isAbsentUart(const std::string& name) const {
    // The kernel says the UART type in the port's "type" attribute, readable by everyone, so a
    // port the user may not open is judged without opening it; 0 is an unknown UART: nothing
    // answers there, and polling it only costs the search its read time-outs.
    if (std::ifstream typeFile(m_sysClassTty / name / "type"); typeFile) {
        int type = -1;
        if (typeFile >> type) {
            return type == PORT_UNKNOWN;
        }
    }
    std::error_code ec;
    const auto driver =
        std::filesystem::read_symlink(m_sysClassTty / name / "device" / "driver", ec);
    if (ec || driver.filename() != "serial8250") {
        return false;
    }
    // The 8250 driver registers ttyS0..ttyS31 whether or not a UART exists behind them.
    const std::string path = (m_dev / name).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    serial_struct info{};
    const bool absent = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN;
    ::close(fd);
    return absent;
}

std::vector<std::string> CPortMap::detect() const {
    std::vector<std::string> usb;
    std::vector<std::string> onboard;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_sysClassTty, ec)) {
        const std::string name = entry.path().filename().string();
        // Virtual terminals and pseudo-terminals have no device behind them.
        if (!std::filesystem::exists(entry.path() / "device", ec)) {
            continue;
        }
        if (startsWith(name, "ttyUSB") || startsWith(name, "ttyACM")) {
            usb.push_back(name);
        } else if (!isAbsentUart(name)) {
            onboard.push_back(name);
        }
    }
    std::sort(usb.begin(), usb.end(), naturalLess);
    std::sort(onboard.begin(), onboard.end(), naturalLess);
    std::vector<std::string> ports;
    for (const auto* list : {&usb, &onboard}) {
        for (const auto& name : *list) {
            ports.push_back((m_dev / name).string());
        }
    }
    return ports;
}

std::string CPortMap::defaultPath(unsigned portNumber) const {
    const auto& ports = detectedPorts();
    return portNumber <= ports.size() ? ports[portNumber - 1] : std::string();
}

std::string CPortMap::friendlyName(const std::string&) {
    // The device path already names the adapter's kind (ttyUSB, ttyACM, ttyS).
    return {};
}
