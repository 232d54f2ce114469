/*
 * Tests the sequences that write settings to the controller: applySettings,
 * restoreFactorySettings, writeRecord and writeSettingsAndReset. The commands checked show a
 * petrol switch, reads of setup, setup table and mount data, then the writes, a second petrol
 * switch and the error clear. A failure ends a sequence with one message. changedParts decides
 * which blocks differ in the controller's form.
 */
#include "link/settingswrite.h"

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

TEST_F(DeviceOnSimulator, loadedSettingsAreWrittenInOrderWithTheIdentityKept) {
    ASSERT_TRUE(connectDirect());
    const devInfo_t identity = device.settings().m_devInfo;
    settings_t loaded;
    // The serial from the file is not taken: the identity read from the controller stays in the
    // record.
    loaded.m_devInfo.m_serial = "FROM-FILE";
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[5] = -7;
    sim.log().clear();
    ASSERT_TRUE(device.applySettings(loaded));
    EXPECT_TRUE(hooks.errors().empty());
    EXPECT_EQ(device.settings().m_devInfo, identity);
    EXPECT_EQ(device.settings().m_switchRPM, 2000);
    auto all = commands();
    // Diagnostic polls are removed, so only the sequence's own commands are compared.
    all.erase(std::remove(all.begin(), all.end(), CMD_DIAG), all.end());
    // The snapshot reads what the controller holds once it agreed to the write.
    EXPECT_EQ(all,
              (std::vector<uint8_t>{CMD_WORK_GAS, CMD_SETUP, CMD_SETUP_TABLE, CMD_MOUNT_DATA,
                                    WROTE_SETTINGS, WROTE_TABLE, CMD_WORK_GAS, CMD_CLEAR_ERRORS}));
    // A setup time of -7 is stored as 93, that is 100 plus the time; the factory test shows the
    // same offset, with 110 read as 10.
    EXPECT_EQ(sim.model().state().setupTable[5], 93);
    // The written period of 2000 rpm.
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 2400);
}

TEST_F(DeviceOnSimulator, failedSettingsWriteEndsTheSequenceWithItsMessage) {
    ASSERT_TRUE(connectDirect());
    // Every setup-type answer is lost, so the settings block cannot be written, and neither the
    // table write nor the error clear follows.
    addFault(faultKind_t::noAnswer, ANY_COMMAND, 0, MSG_TYPE_SETUP);
    sim.log().clear();
    EXPECT_FALSE(device.restoreFactorySettings());
    EXPECT_EQ(hooks.errors(),
              (std::vector<std::string>{"Nie powiodło się wpisanie ustawień do urządzenia!"}));
    EXPECT_EQ(countOf(WROTE_TABLE), 0u);
    EXPECT_EQ(countOf(CMD_CLEAR_ERRORS), 0u);
    // The record keeps the defaults although the write failed.
    EXPECT_EQ(device.settings().m_switchRPM, 1200);
}

TEST_F(DeviceOnSimulator, aFailedSwitchToPetrolEndsEveryWriteSequenceBeforeAnythingIsWritten) {
    ASSERT_TRUE(connectDirect());
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[0] = 9;
    settingsWrite_t settingsOnly;
    settingsOnly.setupTimes = false;
    const std::vector<std::function<bool()>> sequences = {
        [&] { return device.applySettings(loaded); },
        [&] { return device.restoreFactorySettings(); },
        [&] { return device.writeRecord(loaded, settingsOnly) == writeStep_t::none; },
        [&] { return device.writeSettingsAndReset(); },
    };
    // The petrol switch never gets an answer, and the fault stays active for every sequence in
    // turn.
    addFault(faultKind_t::noAnswer, CMD_WORK_GAS);
    const settings_t before = device.settings();
    for (size_t i = 0; i < sequences.size(); ++i) {
        hooks.clear();
        sim.log().clear();
        EXPECT_FALSE(sequences[i]()) << i;
        EXPECT_EQ(hooks.errors(),
                  (std::vector<std::string>{"Nie powiodło się przełączenie na benzynę!"}))
            << i;
        EXPECT_EQ(countOf(WROTE_SETTINGS) + countOf(WROTE_TABLE) + countOf(CMD_CLEAR_ERRORS), 0u)
            << i;
        // Nothing was written, so the record still describes the controller.
        EXPECT_EQ(device.settings(), before) << i;
    }
    // With the fault still active, writeRecord names the petrol step as the one where it stopped.
    EXPECT_EQ(device.writeRecord(loaded, settingsWrite_t{}), writeStep_t::petrol);
}

TEST_F(DeviceOnSimulator, aChangeSendsOnlyTheBlocksWhoseControllerFormDiffers) {
    const settings_t before;
    settings_t after = before;
    // 1200.1 rpm yields the same controller form as the default 1200, so no block counts as
    // changed.
    after.m_switchRPM = 1200.1;  // the same engine period
    settingsWrite_t parts = CLPGDevice::changedParts(before, after);
    EXPECT_FALSE(parts.settings || parts.setupTimes || parts.onPetrol);
    // The changes accumulate in after, so each check adds to the earlier one.
    after.m_setupTimes[4] = 3;
    parts = CLPGDevice::changedParts(before, after);
    EXPECT_TRUE(parts.setupTimes && !parts.settings && !parts.onPetrol);
    // The engine signal behaviour changes the settings block and also marks the petrol part.
    after.m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE1;
    parts = CLPGDevice::changedParts(before, after);
    EXPECT_TRUE(parts.setupTimes && parts.settings && parts.onPetrol);
}

TEST_F(DeviceOnSimulator, writeSettingsAndResetWritesTheSettingsAloneOnPetrolThenResets) {
    ASSERT_TRUE(connectDirect());
    device.settings().m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE2;
    device.settings().m_setupTimes.fill(-50);  // never sent by this sequence
    sim.log().clear();
    ASSERT_TRUE(device.writeSettingsAndReset());
    EXPECT_TRUE(hooks.errors().empty());
    auto all = commands();
    all.erase(std::remove(all.begin(), all.end(), CMD_DIAG), all.end());
    EXPECT_EQ(all, (std::vector<uint8_t>{CMD_WORK_GAS, CMD_SETUP, CMD_SETUP_TABLE, CMD_MOUNT_DATA,
                                         WROTE_SETTINGS, CMD_WORK_GAS, CMD_CLEAR_ERRORS}));
    // Byte 17 of the settings block carries the signal behaviour.
    EXPECT_EQ(sim.model().state().settings[17], ENGINE_SIGNAL_CONTROL_TYPE2);
    // Entry 0 is still 100, a time of zero, so the -50 times were not sent.
    EXPECT_EQ(sim.model().state().setupTable[0], 100);
}

TEST_F(DeviceOnSimulator, factoryRestoreWritesDefaultsAndZeroSetupTimes) {
    sim.model().update([](controllerState_t& s) { s.setupTable.fill(110); });
    ASSERT_TRUE(connectDirect());
    // A controller table filled with 110 reads as setup times of 10.
    EXPECT_EQ(device.settings().m_setupTimes[0], 10);
    ASSERT_TRUE(device.restoreFactorySettings());
    for (uint8_t b : sim.model().state().setupTable) {
        EXPECT_EQ(b, 100);
    }
    // The factory defaults keep the controller's serial in the record.
    EXPECT_EQ(device.settings().m_devInfo.m_serial, "SIM000001");
}

}  // namespace
