/*
 * Reads Windows's view of its serial ports from two sources. The registry's SERIALCOMM device map
 * gives the plain list of port names, ordered by their number and without duplicates. A SetupAPI
 * walk over every present device gives friendly names and problem codes. That walk keeps each
 * device of the ports class, with the PortName from the device's own registry key. It also keeps
 * other devices that have a problem and whose first hardware id starts with one of the serial
 * prefixes.
 */
#include "platform/windevices.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <memory>

#include "platform/widetext.h"

namespace {

// Parses the number from the first digit on: "COM12" gives 12, and a name without digits gives 0.
unsigned long comNumber(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] < '0' || name[i] > '9')) {
        ++i;
    }
    return i < name.size() ? std::stoul(name.substr(i)) : 0;
}

std::string registryText(HKEY key, const wchar_t* name) {
    wchar_t value[256] = {};
    // One wchar_t is held back from the size, so the zeroed buffer always ends in a terminator,
    // even for a value that fills it.
    DWORD size = sizeof value - sizeof(wchar_t);
    DWORD type = 0;
    // A failed read or a value that is not REG_SZ gives an empty text, which callers treat as no
    // port.
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        return {};
    }
    return wideToUtf8(value);
}

std::string deviceProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t value[512] = {};
    // Uses the same held-back terminator; for a multi-string property the conversion stops at the
    // first null, so only its first entry is returned.
    if (!::SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                             reinterpret_cast<BYTE*>(value),
                                             sizeof value - sizeof(wchar_t), nullptr)) {
        return {};
    }
    return wideToUtf8(value);
}

// Deleter so that the device list is destroyed on every return from serialDevices.
struct deviceSetCloser_t {
    void operator()(void* set) const { ::SetupDiDestroyDeviceInfoList(set); }
};

// A serial adapter as its hardware ids show it: the USB serial chips of the workshops'
// cables, or anything the ports class would take.
bool looksSerial(const std::string& hardwareId) {
    for (const char* prefix : {"FTDIBUS\\", "USB\\VID_0403", "USB\\VID_067B", "USB\\VID_10C4",
                               "USB\\VID_1A86", "USB\\CLASS_02"}) {
        // rfind from position 0 matches only a prefix, never the text further along.
        if (hardwareId.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool comPortLess(const std::string& a, const std::string& b) {
    const unsigned long na = comNumber(a);
    const unsigned long nb = comNumber(b);
    // Compares by number first, so COM2 comes before COM10; equal numbers fall back to text order,
    // which keeps equal strings adjacent for std::unique.
    return na != nb ? na < nb : a < b;
}

std::vector<std::string> registrySerialPorts() {
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS) {
        return ports;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        // The name length is in characters, one short of the buffer, which leaves room for the
        // terminator.
        DWORD nameLength = 255;
        if (::RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            // Any failure, including running out of values, ends the walk.
            break;
        }
        if (std::string port = registryText(key, name); !port.empty()) {
            ports.push_back(std::move(port));
        }
    }
    ::RegCloseKey(key);
    std::sort(ports.begin(), ports.end(), comPortLess);
    // Removes a port that is listed under more than one value.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

std::vector<winSerialDevice_t> serialDevices() {
    std::vector<winSerialDevice_t> found;
    HDEVINFO raw =
        ::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
    if (raw == INVALID_HANDLE_VALUE) {
        return found;
    }
    const std::unique_ptr<void, deviceSetCloser_t> set(raw);
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(raw, index, &device); ++index) {
        ULONG status = 0;
        ULONG problem = 0;
        // A device whose status cannot be read counts as working.
        if (::CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) != CR_SUCCESS) {
            problem = 0;
        }
        winSerialDevice_t entry;
        // The problem code counts only while DN_HAS_PROBLEM is set.
        entry.problem = (status & DN_HAS_PROBLEM) ? problem : 0;
        entry.friendlyName = deviceProperty(raw, device, SPDRP_FRIENDLYNAME);
        if (entry.friendlyName.empty()) {
            // A device without a friendly name falls back to its description.
            entry.friendlyName = deviceProperty(raw, device, SPDRP_DEVICEDESC);
        }
        if (IsEqualGUID(device.ClassGuid, GUID_DEVCLASS_PORTS)) {
            // A key that will not open leaves the port name empty, and the device is still listed.
            if (HKEY key =
                    ::SetupDiOpenDevRegKey(raw, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
                key != INVALID_HANDLE_VALUE) {
                entry.portName = registryText(key, L"PortName");
                ::RegCloseKey(key);
            }
            found.push_back(std::move(entry));
        } else if (entry.problem != 0 &&
                   looksSerial(deviceProperty(raw, device, SPDRP_HARDWAREID))) {
            // Outside the ports class, only a failing device with a serial-looking hardware id is
            // listed.
            found.push_back(std::move(entry));
        }
    }
    return found;
}
