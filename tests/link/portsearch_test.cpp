/*
 * Tests the device's search for a controller across numbered ports. It tries the remembered port
 * first, then ports 1 to 7, stops at the first that answers and remembers it. mapPort binds a port
 * number to the simulator's path. PortRecordingHooks records the number of each port reported as
 * failed, in the order the search met them. The last test shows that a controller answering the
 * presence test is accepted even when every later read fails.
 */
#include "link/portsearch.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "data/units.h"
#include "diag/deviceinput.h"
#include "link/deviceonsimulator.h"
#include "msglib/threadlib.h"
#include "sim/simrunner.h"

namespace {

using namespace std::chrono_literals;

class PortRecordingHooks : public CRecordingHooks {
  public:
    void portFailed(const std::string&, const std::string& detail) override {
        // "/nonexistent/ttyORVEN6: No such file or directory": the number at the path's end.
        const std::string path = detail.substr(0, detail.find(':'));
        // A path ending without digits records an empty string, and a detail without a colon uses
        // the whole text as the path.
        tried.push_back(path.substr(path.find_last_not_of("0123456789") + 1));
    }
    std::vector<std::string> tried;
};

TEST_F(DeviceOnSimulator, searchTriesRememberedPortThenOneToSevenAndRemembersTheFoundOne) {
    PortRecordingHooks ports;
    device.setHooks(&ports);
    mapPort(3, sim.slavePath());
    // The remembered port 6 is tried first and fails; the search then starts from 1 and stops at
    // 3.
    device.setLastPortNumber(6);
    ASSERT_TRUE(device.connect());
    EXPECT_EQ(ports.tried, (std::vector<std::string>{"6", "1", "2"}));
    EXPECT_EQ(device.getLastPortNumber(), 3u);
    EXPECT_EQ(device.port().getPortNumber(), 3u);
    EXPECT_TRUE(device.isConnected());
    EXPECT_FALSE(device.isDemo());
    EXPECT_FALSE(ports.saw("askDemonstration"));
    EXPECT_TRUE(ports.saw("connected"));
    EXPECT_EQ(device.settings().m_devInfo.m_serial, "SIM000001");
    EXPECT_EQ(device.settings().m_devInfo.m_prodDate, "21/05/2006");
    EXPECT_EQ(device.settings().m_devInfo.m_injCount, 4u);
}

TEST_F(DeviceOnSimulator, rememberedPortThatAnswersIsTheOnlyOneOpened) {
    PortRecordingHooks ports;
    device.setHooks(&ports);
    mapPort(5, sim.slavePath());
    // The stored "Last RS nr" value makes port 5 the remembered one. It answers, so no failure is
    // recorded.
    store.set("Last RS nr", "5");
    ASSERT_TRUE(device.connect());
    EXPECT_TRUE(ports.tried.empty());
    EXPECT_EQ(device.getLastPortNumber(), 5u);
}

TEST_F(DeviceOnSimulator, noControllerAnywhereAsksTheNoConnectionQuestion) {
    // With the simulator stopped nothing answers, so all seven ports fail and the hooks are asked
    // about demonstration mode. The device ends neither connected nor in demo mode.
    sim.stop();
    PortRecordingHooks ports;
    device.setHooks(&ports);
    EXPECT_FALSE(device.connect());
    EXPECT_EQ(ports.tried, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(ports.saw("askDemonstration"));
    EXPECT_FALSE(device.isConnected());
    EXPECT_FALSE(device.isDemo());
}

TEST_F(DeviceOnSimulator, controllerThatFailsEveryReadAfterThePresenceTestIsAccepted) {
    // Only the presence test gets through; device info, flags, mount data, setup and setup table
    // all stay unanswered.
    for (int command : {CMD_DEVINFO, CMD_FLAGS, CMD_MOUNT_DATA, CMD_SETUP, CMD_SETUP_TABLE}) {
        addFault(faultKind_t::noAnswer, command);
    }
    mapPort(2, sim.slavePath());
    ASSERT_TRUE(device.connect());
    EXPECT_TRUE(device.isConnected());
    EXPECT_EQ(device.getLastPortNumber(), 2u);
    // Each failed read gives one message: two of the first text, then three of the second.
    EXPECT_EQ(hooks.errors(),
              (std::vector<std::string>{"Nie powiodło się odczytanie wersji urządzenia!",
                                        "Nie powiodło się odczytanie wersji urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!"}));
    EXPECT_TRUE(hooks.saw("wait:Wczytywanie ustawień z urządzenia"));
    EXPECT_TRUE(hooks.saw("closeWait"));
    // Every read was attempted ten times, the presence test once.
    EXPECT_EQ(countOf(CMD_TEST), 1u);
    for (uint8_t command : {CMD_DEVINFO, CMD_FLAGS, CMD_MOUNT_DATA, CMD_SETUP, CMD_SETUP_TABLE}) {
        EXPECT_EQ(countOf(command), 10u) << int(command);
    }
}

}  // namespace
