#include "link/serialport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "errors/ierror.h"

namespace {

// A COM port that does not exist: the open fails with the system's error 2 in the where text,
// the port's name and the system's words in the reason, and the port stays closed.
TEST(WindowsSerialPort, openingAMissingPortRaisesCode5WithGetLastError) {
    CSerialPort port;
    try {
        port.open(231);
        FAIL() << "COM231 opened";
    } catch (const CRSError& error) {
        EXPECT_EQ(error.getCode(), 5);
        EXPECT_EQ(error.getWhere(), "CSerialPort::open(231) - GetLastError()=2");
        EXPECT_EQ(error.getReason().rfind("COM231: ", 0), 0u) << error.getReason();
        EXPECT_GT(error.getReason().size(), std::string("COM231: ").size());
    }
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.getPortNumber(), 0u);
}

TEST(WindowsSerialPort, operationsOnAClosedPortRaiseCode6AndClearCommErrorReturnsTheError) {
    CSerialPort port;
    const DWORD invalid = ERROR_INVALID_HANDLE;
    EXPECT_EQ(port.clearCommError(), invalid);
    try {
        port.purgeIn();
        FAIL() << "purge of a closed port";
    } catch (const CRSError& error) {
        EXPECT_EQ(error.getCode(), 6);
        EXPECT_EQ(error.getWhere(),
                  "CSerialPort::purgeIn() \n GetLastError() = " + std::to_string(invalid) +
                      "\n clearCommError() = " + std::to_string(invalid));
    }
    unsigned char byte = 0;
    EXPECT_THROW(port.read(&byte, 1), CRSError);
    EXPECT_THROW(port.write(&byte, 1), CRSError);
}

}  // namespace
