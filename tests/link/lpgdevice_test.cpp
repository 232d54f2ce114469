/*
 * Tests CLPGDevice's protocol behaviour against the simulated controller through the
 * DeviceOnSimulator fixture. It covers presence testing, retry counts, mode switches, error
 * memory, the fuel-level sensor, the injector mask, EEPROM block transfers and saving settings.
 * Each test connects, usually through connectDirect, and often clears the simulator's request log
 * so that countOf and commands see only what follows. Faults added with addFault or sim.faults()
 * make the controller stay silent, corrupt checksums, delay or answer with the wrong type.
 * Assertions compare the requests sent and the state the model holds afterwards.
 */
#include "link/lpgdevice.h"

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

TEST_F(DeviceOnSimulator, presenceTestHasThreeAttempts) {
    // With every presence answer lost, connecting gives up after three test requests and leaves
    // the device disconnected.
    addFault(faultKind_t::noAnswer, CMD_TEST);
    EXPECT_FALSE(connectDirect());
    EXPECT_EQ(countOf(CMD_TEST), 3u);
    EXPECT_FALSE(device.isConnected());
}

TEST_F(DeviceOnSimulator, answerWordOtherThan85MeansNoDiagnostics) {
    // A presence word of 0x0054 still connects, but diagnostics stay unavailable, so starting them
    // fails without asking the hooks to start refreshing.
    sim.model().update([](controllerState_t& s) { s.presenceWord = 0x0054; });
    ASSERT_TRUE(connectDirect());
    EXPECT_FALSE(device.diagnosticsAvailable());
    CLPGThreadManager manager;
    EXPECT_FALSE(device.startDiagnostics(manager));
    EXPECT_FALSE(device.diagnosticsRunning());
    EXPECT_FALSE(hooks.saw("startRefresh"));
    // The manager still holds one entry after the refused start.
    EXPECT_EQ(manager.count(), 1u);
}

TEST_F(DeviceOnSimulator, flagsClockIsForcedTo40kHz) {
    // The model reports a 32000 clock, but the record holds 40000 after connecting. The tick and
    // speed factor follow 40000: 0.025 equals 1000 / 40000 and 4,800,000 equals 120 × 40000.
    sim.model().update([](controllerState_t& s) { s.clock = 32000; });
    ASSERT_TRUE(connectDirect());
    EXPECT_EQ(device.settings().m_devInfo.m_flags.clock, 40000u);
    EXPECT_DOUBLE_EQ(controllerTick(), 0.025);
    EXPECT_DOUBLE_EQ(speedFactor(), 4800000);
}

TEST_F(DeviceOnSimulator, operationsRetryTenTimesAndRecoverAfterLostAnswers) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    // The first four statistic answers are lost, so the fifth request succeeds: four lost plus one
    // answered.
    addFault(faultKind_t::noAnswer, CMD_STATISTIC, 4);
    EXPECT_TRUE(device.readStatistic());
    EXPECT_EQ(countOf(CMD_STATISTIC), 5u);
    // A checksum corrupted on every answer uses all ten attempts, and the read fails.
    addFault(faultKind_t::corruptChecksum, CMD_FLAGS);
    EXPECT_FALSE(device.readFlags());
    EXPECT_EQ(countOf(CMD_FLAGS), 10u);
    // A setup-times read that gets another answer type stops at once.
    addFault(faultKind_t::wrongType, CMD_SETUP_TABLE);
    EXPECT_FALSE(device.readSetupTimes());
    EXPECT_EQ(countOf(CMD_SETUP_TABLE), 1u);
}

// The one check of the real pause before a mode switch.

TEST_F(DeviceOnSimulator, modeSwitchWaitsHalfASecondBeforeItsAttempt) {
    ASSERT_TRUE(connectDirect());
    // A default linkTiming_t with a 700 ms read constant replaces the fast test timing, so the
    // pause before the switch really elapses.
    linkTiming_t real;
    real.readTotalConstantMs = 700;
    device.setTiming(real);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device.workLPG());
    // 495 ms leaves a few milliseconds of margin below the half-second pause.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 495ms);
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_LPG);
}

TEST_F(DeviceOnSimulator, workGasAndWaitSucceedsAlthoughPetrolIsNeverReported) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    fault_t f;
    // Every diagnostic answer comes back as a command-type message, so no petrol sample ever
    // arrives. The wait still ends true after 49 polls, and the pump counter shows it handed
    // control to the hooks more than 40 times meanwhile.
    f.kind = faultKind_t::wrongType;
    f.command = CMD_DIAG;
    f.answerType = MSG_TYPE_COMMAND;
    sim.faults().add(f);
    EXPECT_TRUE(device.workGasAndWait());
    EXPECT_EQ(countOf(CMD_WORK_GAS), 1u);
    EXPECT_EQ(countOf(CMD_DIAG), 49u);
    EXPECT_GT(hooks.pumps.load(), 40);
}

TEST_F(DeviceOnSimulator, workGasAndWaitStopsAtTheFirstPetrolSample) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    // Without faults the wait ends after a single diagnostic poll.
    EXPECT_TRUE(device.workGasAndWait());
    EXPECT_EQ(countOf(CMD_DIAG), 1u);
}

TEST_F(DeviceOnSimulator, workAutoSwitchesToPetrolFirst) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    ASSERT_TRUE(device.workAuto());
    // Exactly two commands are sent, and the petrol switch comes before automatic mode.
    EXPECT_EQ(commands(), (std::vector<uint8_t>{CMD_WORK_GAS, CMD_WORK_AUTO}));
}

TEST_F(DeviceOnSimulator, resetDeviceSwitchesToPetrolThenClearsTheErrorMemory) {
    // The error bytes 0, 0, 1, 0x80 are read back unchanged before the reset; after it the model
    // holds no errors.
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 1, 0x80}; });
    ASSERT_TRUE(connectDirect());
    std::array<uint8_t, 4> errors{};
    ASSERT_TRUE(device.readErrors(errors));
    EXPECT_EQ(errors, (std::array<uint8_t, 4>{0, 0, 1, 0x80}));
    sim.log().clear();
    hooks.clear();
    // The hooks were cleared, so the events hold only the reset's two wait windows, each closed,
    // with errorOff between the reset message and its close.
    ASSERT_TRUE(device.resetDevice());
    const auto all = commands();
    // Other requests may come between the petrol switch and the clear, so only the first and last
    // commands are pinned.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.front(), CMD_WORK_GAS);
    EXPECT_EQ(all.back(), CMD_CLEAR_ERRORS);
    EXPECT_FALSE(sim.model().holdsErrors());
    EXPECT_EQ(hooks.events(), (std::vector<std::string>{
                                  "wait:Przełączenie na benzynę...", "closeWait",
                                  "wait:Resetowanie sterownika LPG...", "errorOff", "closeWait"}));
}

TEST_F(DeviceOnSimulator, statusDescriptionReadsAndDecodesTheErrorBytes) {
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 1, 0}; });
    ASSERT_TRUE(connectDirect());
    // describeStatus needs the decoders built first. With both status bits set, it names the
    // checksum error and then the decoded error byte read from the controller.
    device.buildDecoders();
    EXPECT_EQ(device.describeStatus(STATUS_DEVICE_ERRORS | STATUS_CHECKSUM),
              "Błąd CRC | Błąd dodatkowy:\n\r\nBrak sygnału RPM\r\n");
}

TEST_F(DeviceOnSimulator, levelSensorThresholdsAreInvertedWhenRising) {
    ASSERT_TRUE(connectDirect());
    struct sensorCase_t {
        CLPGDevice::fuelSensorBlock_t plain;
        CLPGDevice::fuelSensorBlock_t stored;
    } cases[] = {{{10, 20, 30, 40, 0, 0}, {245, 235, 225, 215, 1, 0}},
                 {{200, 150, 100, 50, 0, 0}, {200, 150, 100, 50, 0, 0}},
                 {{7, 9, 9, 7, 0, 0}, {248, 246, 246, 248, 1, 0}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(device.writeFuelSensor(c.plain));
        const auto stored = sim.model().state().fuelSensor;
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), c.stored.begin()));
        CLPGDevice::fuelSensorBlock_t read{};
        ASSERT_TRUE(device.readFuelSensor(read));
        // Reading back undoes the inversion, so only the first four bytes are compared with the
        // plain block.
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + 4, c.plain.begin()));
    }
}

TEST_F(DeviceOnSimulator, injectorMaskTravelsInTheArgumentWord) {
    ASSERT_TRUE(connectDirect());
    // 0x05 travels in the request's argument word and is read back unchanged.
    ASSERT_TRUE(device.setInjectors(0x05));
    EXPECT_EQ(sim.model().injectorMask(), 0x05);
    uint8_t mask = 0;
    ASSERT_TRUE(device.getInjectors(mask));
    EXPECT_EQ(mask, 0x05);
}

TEST_F(DeviceOnSimulator, eepromIsReadAndWrittenInSixteenByteBlocks) {
    sim.model().update([](controllerState_t& s) {
        for (size_t i = 0; i < s.eeprom.size(); ++i) {
            s.eeprom[i] = static_cast<uint8_t>(i * 3);
        }
    });
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    uint8_t data[40] = {};
    // 40 bytes from address 64 take three 16-byte requests at 64, 80 and 96. The last request
    // covers bytes 96 to 103 of the wanted range.
    ASSERT_TRUE(device.readEEPROM(64, data, sizeof data));
    std::vector<uint16_t> addresses;
    for (const auto& r : sim.log().entries()) {
        addresses.push_back(r.argument);
    }
    EXPECT_EQ(addresses, (std::vector<uint16_t>{64, 80, 96}));
    for (size_t i = 0; i < sizeof data; ++i) {
        ASSERT_EQ(data[i], static_cast<uint8_t>((64 + i) * 3)) << i;
    }
    // Writing 20 bytes keeps the rest of the second block as the controller held it.
    uint8_t fresh[20];
    std::fill(std::begin(fresh), std::end(fresh), 0xEE);
    // The 20 bytes at 128 span the blocks at 128 and 144. Bytes 128 to 147 become 0xEE, while 148
    // to 159 keep the model's i × 3 pattern.
    ASSERT_TRUE(device.writeEEPROM(128, fresh, sizeof fresh));
    const auto eeprom = sim.model().state().eeprom;
    EXPECT_EQ(eeprom[128], 0xEE);
    EXPECT_EQ(eeprom[147], 0xEE);
    EXPECT_EQ(eeprom[148], static_cast<uint8_t>(148 * 3));
    EXPECT_EQ(eeprom[159], static_cast<uint8_t>(159 * 3));
}

TEST_F(DeviceOnSimulator, lateAnswerIsNeverTakenForTheNextRequest) {
    sim.model().update([](controllerState_t& s) {
        for (size_t i = 0; i < s.eeprom.size(); ++i) {
            s.eeprom[i] = static_cast<uint8_t>(i);
        }
    });
    ASSERT_TRUE(connectDirect());
    fault_t late;
    late.kind = faultKind_t::delay;
    late.command = CMD_EEPROM;
    late.first = 1;
    // The first EEPROM answer comes 90 ms late. data[i] == i for all 32 bytes shows that the late
    // answer to the first block was not taken as the second block's answer.
    late.delayMs = 90;
    sim.faults().add(late);
    uint8_t data[32] = {};
    ASSERT_TRUE(device.readEEPROM(0, data, sizeof data));
    for (size_t i = 0; i < sizeof data; ++i) {
        ASSERT_EQ(data[i], i) << i;
    }
}

TEST_F(DeviceOnSimulator, aSavedFileKeepsTheControllersUsageCounters) {
    ASSERT_TRUE(connectDirect());
    // The record's usage counters are empty right after connecting, yet the file saved to the
    // hooks' chosen path holds the controller's counters.
    EXPECT_EQ(device.settings().m_devInfo.m_statistic, devStatistic_t{});
    hooks.chosenFile = (home.path() / "car.ssf").string();
    ASSERT_EQ(device.saveSettings(), SETTINGS_FILE_OK);
    settings_t saved;
    ASSERT_TRUE(readSettingsFile(hooks.chosenFile, saved));
    EXPECT_EQ(saved.m_devInfo.m_statistic, (devStatistic_t{1330, 46145}));
}

}  // namespace
