// What Windows knows of its serial ports and adapters: the ports of the registry's device map
// and, from SetupAPI, each adapter's friendly name and problem code. Windows only.
#pragma once

#include <string>
#include <vector>

struct winSerialDevice_t {
    std::string portName;       // "COM5"; empty for an adapter without a working driver
    std::string friendlyName;   // "USB Serial Port (COM5)"
    unsigned long problem = 0;  // the device manager's problem code; 0: working
};

// "COM1", "COM3"... from HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, in number order.
std::vector<std::string> registrySerialPorts();
// The present serial ports, and the present adapters Windows has no working driver for.
std::vector<winSerialDevice_t> serialDevices();
// COM1 before COM10.
bool comPortLess(const std::string& a, const std::string& b);
