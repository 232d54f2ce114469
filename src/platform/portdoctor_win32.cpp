#include "platform/portdoctor.h"

#include <windows.h>

#include "multilang/translate.h"
#include "platform/portmap.h"
#include "platform/widetext.h"
#include "platform/windevices.h"

namespace {

std::string comDevicePath(const std::string& path) {
    return path.rfind("\\\\.\\", 0) == 0 ? path : "\\\\.\\" + path;
}

// An adapter plugged in that Windows has no working driver for: its port never appears.
std::string adapterWithoutDriver() {
    for (const winSerialDevice_t& device : serialDevices()) {
        if (device.problem != 0) {
            return device.friendlyName + " (" + translate("kod problemu") + " " +
                   std::to_string(device.problem) + ")";
        }
    }
    return {};
}

}  // namespace

portDiagnosis_t CPortDoctor::classify(const std::string& path, int error) const {
    portDiagnosis_t result;
    result.path = path;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_UNIT:
        case ERROR_INVALID_NAME:
            result.holder = adapterWithoutDriver();
            result.cause = result.holder.empty() ? portCause_t::missing : portCause_t::noDriver;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            // Windows opens a COM port for one program at a time and does not say which.
            result.cause = portCause_t::busy;
            break;
        default:
            result.cause = portCause_t::notController;
            break;
    }
    return result;
}

portDiagnosis_t CPortDoctor::examine(const std::string& path) const {
    HANDLE handle =
        ::CreateFileW(utf8ToWide(comDevicePath(path)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return classify(path, static_cast<int>(::GetLastError()));
    }
    ::CloseHandle(handle);
    portDiagnosis_t result;
    result.path = path;
    result.cause = portCause_t::notController;
    return result;
}

std::vector<std::string> CPortDoctor::usbSerialDevices() const {
    return CPortMap().detectedPorts();
}

std::string CPortDoctor::holderOf(const std::string&) const {
    // Windows does not tell which program holds a COM port.
    return {};
}

bool CPortDoctor::modemManagerRunning() const {
    return false;
}

std::string CPortDoctor::seenDevicesAdvice() const {
    const auto ports = usbSerialDevices();
    if (ports.empty()) {
        return translate("Windows nie widzi żadnego portu szeregowego.");
    }
    std::string text = translate("Porty szeregowe widoczne w systemie:");
    for (const std::string& port : ports) {
        const std::string name = CPortMap::friendlyName(port);
        text += " " + (name.empty() ? port : name);
    }
    return text;
}

std::string CPortDoctor::permissionAdvice(const portDiagnosis_t&) const {
    // Windows refuses a held port as access denied; that is the busy cause.
    return translate("Port jest zajęty przez inny program") + ".";
}

// Windows names its ports by number whatever drives them: a missing adapter shows as a missing
// port, which the port's own finding already says.
std::string CPortDoctor::adapterSummary() const {
    return {};
}
