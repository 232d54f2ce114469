/*
 * Checks the POSIX CPortMap against a fake sysfs tty folder in a temporary directory. A name
 * counts as a port only if it has a device subfolder, and its path is built under /dev.
 * detectedPorts() lists ACM and USB adapters first in numeric order, then the rest. devicePath(n)
 * is 1-based into that list, unless the user store holds an override under the key for that
 * number. A map reads the folder once, when it is built.
 */
#include "platform/portmap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scopedenv.h"

namespace {

// A made-up /sys/class/tty: real ports have a device folder, virtual terminals have none.
class PortMapOnFakeSystem : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"ttyS0", "ttyUSB10", "ttyUSB2", "ttyACM0", "tty1", "ptmx"}) {
            std::filesystem::create_directories(sys() / name);
        }
        for (const char* name : {"ttyS0", "ttyUSB10", "ttyUSB2", "ttyACM0"}) {
            std::filesystem::create_directories(sys() / name / "device");
        }
    }

    // The fixture's fresh map() reads the folder again, while a saved copy keeps the list found
    // when it was made.
    std::filesystem::path sys() const { return dir.path() / "sys"; }
    CPortMap map() const { return CPortMap(store, sys(), "/dev"); }

    CTempDir dir;
    CUserStore store{dir.path() / "ORVEN.conf"};
};

// tty1 and ptmx are skipped because they have no device subfolder; ttyUSB2 comes before ttyUSB10
// because the numbers are compared as numbers.
TEST_F(PortMapOnFakeSystem, usbAdaptersComeFirstInNaturalOrderAndVirtualTerminalsAreSkipped) {
    EXPECT_EQ(map().detectedPorts(), (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB2",
                                                               "/dev/ttyUSB10", "/dev/ttyS0"}));
    const CPortMap ports = map();
    EXPECT_EQ(ports.devicePath(1), "/dev/ttyACM0");
    EXPECT_EQ(ports.devicePath(4), "/dev/ttyS0");
    // Number 5 is past the four ports and 0 is before the first, so both give an empty path.
    EXPECT_EQ(ports.devicePath(5), "");
    EXPECT_EQ(ports.devicePath(0), "");
}

TEST_F(PortMapOnFakeSystem, userSettingOverridesANumber) {
    ASSERT_TRUE(store.set(CPortMap::overrideKey(2), "/dev/ttyXR0"));
    EXPECT_EQ(CPortMap::overrideKey(2), "Ports/COM2");
    // Number 3 still maps to the third detected port, so an override replaces one number without
    // shifting the others.
    EXPECT_EQ(map().devicePath(2), "/dev/ttyXR0");
    EXPECT_EQ(map().devicePath(3), "/dev/ttyUSB10");
}

TEST_F(PortMapOnFakeSystem, portsAreDetectedOncePerMap) {
    const CPortMap ports = map();
    EXPECT_EQ(ports.devicePath(2), "/dev/ttyUSB2");
    std::filesystem::create_directories(sys() / "ttyUSB0" / "device");
    EXPECT_EQ(ports.devicePath(2), "/dev/ttyUSB2");
    // A new map sees ttyUSB0, which sorts before ttyUSB2; the list becomes ACM0, USB0, USB2,
    // USB10, S0, so number 2 is now ttyUSB0.
    EXPECT_EQ(map().devicePath(2), "/dev/ttyUSB0");
}

// A port whose type file reads 0 is skipped, while ports with no type file at all are still
// listed.
TEST_F(PortMapOnFakeSystem, onBoardPortsWhoseUartTypeIsUnknownAreSkipped) {
    // ttyS0 a 16550A (type 4); ttyS1..3 registered by the driver with no UART behind them.
    std::ofstream(sys() / "ttyS0" / "type") << "4\n";
    for (const char* name : {"ttyS1", "ttyS2", "ttyS3"}) {
        std::filesystem::create_directories(sys() / name / "device");
        std::ofstream(sys() / name / "type") << "0\n";
    }
    EXPECT_EQ(map().detectedPorts(), (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB2",
                                                               "/dev/ttyUSB10", "/dev/ttyS0"}));
}

}  // namespace
