/*
 * Drives CLPGDevice through its demo mode, with hooks that record every user-interface callback. A
 * connect that finds no port answering, with demo chosen, falls back to a built-in identity. After
 * enterDemo, mode switches, diagnostic samples and service operations answer from simulated state,
 * and the background reader fills the diagnostic buffer until stopped. One test checks that a
 * device that never connected refuses a factory restore.
 */
#include <gtest/gtest.h>

#include <thread>

#include "data/units.h"
#include "diag/deviceinput.h"
#include "link/lpgdevice.h"
#include "msglib/threadlib.h"
#include "platform/portmap.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

class DemoMode : public ::testing::Test {
  protected:
    // Hooks are attached before any call so every callback is recorded. Timing is scaled to one
    // hundredth to keep the link waits short.
    void SetUp() override {
        device.setHooks(&hooks);
        device.setTiming(linkTiming_t::scaled(0.01));
        // The recording hooks answer the demonstration prompt with yes.
        hooks.chooseDemo = true;
    }

    // Declared first, so it is constructed before the hooks and device and destroyed after them.
    CPrivateHome home;
    CRecordingHooks hooks;
    CLPGDevice device;
};

TEST_F(DemoMode, noControllerAndDemoChosenGivesBuiltInIdentity) {
    // Nothing answers on any port.
    device.setExplicitPath("/nonexistent/ttyORVEN");
    // Points the overrides for ports 1 to 7 at paths that do not exist, so no port can answer and
    // connect must fall back to demo.
    for (unsigned n = 1; n <= 7; ++n) {
        CUserStore().set(CPortMap::overrideKey(n), "/nonexistent/tty" + std::to_string(n));
    }
    ASSERT_TRUE(device.connect());
    EXPECT_TRUE(device.isDemo());
    EXPECT_TRUE(device.isConnected());
    EXPECT_TRUE(device.diagnosticsAvailable());
    const auto& info = device.settings().m_devInfo;
    EXPECT_EQ(info.m_version, 256u);
    EXPECT_EQ(info.m_injCount, 8u);
    EXPECT_EQ(info.m_serial, "or001");
    EXPECT_EQ(info.m_prodDate, "21/05/2006");
    EXPECT_EQ(info.m_flags.flags1, 3u);
    EXPECT_EQ(info.m_flags.flags2, 0u);
    EXPECT_EQ(info.m_flags.clock, 40000u);
    ASSERT_TRUE(device.readStatistic());
    EXPECT_EQ(info.m_statistic.gas, 1330u);
    EXPECT_EQ(info.m_statistic.lpg, 46145u);
    // Events are kept in call order: the splash comes first, the demonstration prompt and
    // connected come between, and closeSplash comes last.
    const auto events = hooks.events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "splash:Łączenie ze sterownikiem...");
    EXPECT_TRUE(hooks.saw("askDemonstration"));
    EXPECT_TRUE(hooks.saw("connected"));
    EXPECT_EQ(events.back(), "closeSplash");
}

// Each case calls the switch through a member pointer and then checks the mode and status bytes of
// the next simulated sample.
TEST_F(DemoMode, modeSwitchesSetTheSimulatedModeAndStatusBytes) {
    device.enterDemo();
    struct switchCase_t {
        bool (CLPGDevice::*operation)();
        uint8_t mode, status;
    } cases[] = {{&CLPGDevice::workLPG, 3, 3},
                 {&CLPGDevice::workAuto, 2, 1},
                 {&CLPGDevice::workGas, 2, 2},
                 {&CLPGDevice::workGasAndWait, 2, 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE((device.*c.operation)());
        diag_t sample{};
        ASSERT_EQ(device.readDiag(sample), 0);
        EXPECT_EQ(sample.mode, c.mode);
        EXPECT_EQ(sample.status, c.status);
    }
}

// The first sample has fixed start values. Each further read moves the generator on: the lambda
// counter goes from 1 to 2, the period from 2000 to 2001 and the pressure from 110 to 110.5.
TEST_F(DemoMode, simulatedSamplesFollowTheGenerator) {
    device.enterDemo();
    diag_t first{};
    ASSERT_EQ(device.readDiag(first), 0);
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(first.mode, 2);
    EXPECT_EQ(first.reducerTempr, temperatureIndex(70));
    EXPECT_EQ(first.lpgTempr, temperatureIndex(50));
    EXPECT_EQ(first.thirdTempr, temperatureIndex(45));
    EXPECT_EQ(first.supply, 122);
    EXPECT_EQ(first.lambda, 1);
    EXPECT_EQ(first.pressure, 110);
    EXPECT_EQ(first.vacuum, 50);
    EXPECT_EQ(first.level, 135);
    EXPECT_EQ(first.period, 2000);
    const uint16_t expected[8] = {124, 122, 122, 124, 124, 121, 122, 124};
    for (size_t ch = 0; ch < 8; ++ch) {
        EXPECT_EQ(first.A(ch), expected[ch]) << ch;
        EXPECT_EQ(first.inj[2 * ch].correction, 80);
        EXPECT_EQ(first.B(ch), 0);
    }
    diag_t second{};
    ASSERT_EQ(device.readDiag(second), 0);
    EXPECT_EQ(second.lambda, 2);
    EXPECT_EQ(second.period, 2001);
    EXPECT_EQ(second.pressure, 111);  // 110.5 rounds away from zero
    // T = (113.22 - 50) * 6 = 379.32 after the first sample.
    EXPECT_EQ(second.A(0), 380);
    EXPECT_EQ(second.A(5), 377);
    // On LPG the base time is cut by 10 % and rounded.
    ASSERT_TRUE(device.workLPG());
    diag_t third{};
    ASSERT_EQ(device.readDiag(third), 0);
    diag_t fourth{};
    ASSERT_EQ(device.readDiag(fourth), 0);
    // The fourth sample follows the switch to LPG. Its base time is cut by 10 % and rounded, and
    // channel 0 sits one above it.
    const double t = roundHalfAway(0.9 * (pressureRaw(101) - 50.2) * 6);
    EXPECT_EQ(fourth.A(0), roundHalfAway(t + 1));
}

// Timing is scaled down further so the 102 reads finish quickly. Lambda climbs from 1 to 50 at
// index 49, falls back to 0 at index 99 and climbs again to 1.
TEST_F(DemoMode, counterAReversesAtFiftyAndZero) {
    device.enterDemo();
    device.setTiming(linkTiming_t::scaled(0.001));
    std::vector<int> lambdas;
    for (int i = 0; i < 102; ++i) {
        diag_t s{};
        device.readDiag(s);
        lambdas.push_back(s.lambda);
    }
    EXPECT_EQ(lambdas[49], 50);
    EXPECT_EQ(lambdas[50], 49);
    EXPECT_EQ(lambdas[99], 0);
    EXPECT_EQ(lambdas[100], 1);
}

TEST_F(DemoMode, serviceOperationsAnswerFromTheSimulatedState) {
    device.enterDemo();
    CLPGDevice::fuelSensorBlock_t block{};
    ASSERT_TRUE(device.readFuelSensor(block));
    EXPECT_EQ(block, (CLPGDevice::fuelSensorBlock_t{241, 249, 253, 255, 0, 0}));
    // The outputs are seeded with nonzero values, so the checks prove the demo writes zeros into
    // them and does not leave them untouched.
    uint8_t mask = 99;
    ASSERT_TRUE(device.getInjectors(mask));
    EXPECT_EQ(mask, 0);
    ASSERT_TRUE(device.setInjectors(0x0B));
    ASSERT_TRUE(device.getInjectors(mask));
    EXPECT_EQ(mask, 0x0B);
    std::array<uint8_t, 4> errors{1, 2, 3, 4};
    ASSERT_TRUE(device.readErrors(errors));
    EXPECT_EQ(errors, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    uint8_t eeprom[40] = {};
    EXPECT_TRUE(device.readEEPROM(0, eeprom, sizeof eeprom));
    EXPECT_TRUE(device.writeEEPROM(0, eeprom, sizeof eeprom));
    // Re-reading settings and setup times in demo must leave the stored settings exactly as they
    // were.
    const settings_t before = device.settings();
    EXPECT_TRUE(device.readSettings());
    EXPECT_TRUE(device.readSetupTimes());
    EXPECT_EQ(device.settings(), before);
    // The recording is cleared so that the errorOff event can only come from resetDevice.
    hooks.clear();
    EXPECT_TRUE(device.resetDevice());
    EXPECT_TRUE(hooks.saw("errorOff"));
}

// A factory restore puts back the default switch RPM of 1200 and zero setup times, keeps the
// serial, and reports no error through the hooks.
TEST_F(DemoMode, factoryRestoreKeepsIdentityAndClearsSetupTimes) {
    device.enterDemo();
    device.settings().m_switchRPM = 2500;
    device.settings().m_setupTimes[3] = 12;
    ASSERT_TRUE(device.restoreFactorySettings());
    EXPECT_EQ(device.settings().m_switchRPM, 1200);
    EXPECT_EQ(device.settings().m_setupTimes[3], 0);
    EXPECT_EQ(device.settings().m_devInfo.m_serial, "or001");
    EXPECT_TRUE(hooks.errors().empty());
}

// Without a connection the restore returns false, leaves the settings as they were and makes no
// hook call.
TEST(DeviceWithoutConnection, factoryRestoreDoesNothing) {
    CRecordingHooks hooks;
    CLPGDevice device;
    device.setHooks(&hooks);
    device.settings().m_switchRPM = 2500;
    EXPECT_FALSE(device.restoreFactorySettings());
    EXPECT_EQ(device.settings().m_switchRPM, 2500);
    EXPECT_TRUE(hooks.events().empty());
}

// Polls for up to 400 × 5 ms for five samples. After stopDiagnostics the count must hold for 20
// ms, which shows the reader thread has stopped adding samples.
TEST_F(DemoMode, readerFillsTheBufferUntilStopped) {
    device.enterDemo();
    CLPGThreadManager manager;
    ASSERT_TRUE(device.startDiagnostics(manager));
    EXPECT_TRUE(hooks.saw("startRefresh"));
    for (int i = 0; i < 400 && device.diagData().count() < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(device.diagData().count(), 5u);
    device.stopDiagnostics();
    const size_t held = device.diagData().count();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(device.diagData().count(), held);
    diag_t last{};
    ASSERT_TRUE(device.diagData().getLast(last));
    EXPECT_EQ(last.level, 135);
}

}  // namespace
