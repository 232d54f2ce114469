/*
 * Checks, against the simulated controller, the snapshot that settings writes store before sending
 * anything. A write that changes something stores exactly one snapshot of what the controller
 * held, named after the operation. A write refused before sending stores none. A snapshot that
 * cannot be stored stops the write and reports an error. Writes inside one change scope share one
 * snapshot named after the scope. The DeviceOnSimulator fixture supplies sim, device, hooks, home,
 * connectDirect and countOf.
 */
#include "link/snapshotguard.h"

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

// The history lists the newest snapshot at front() and the oldest at back(), as the checks below
// rely on.
std::vector<snapshot_t> snapshotsOf(const CLPGDevice& device) {
    return device.history().list();
}

TEST_F(DeviceOnSimulator, everyChangingWriteStoresExactlyOneSnapshotOfWhatTheControllerHeld) {
    // The setup table is set before connecting, so the first snapshot's setup time checked at the
    // end comes from this fill and not from any write.
    sim.model().update([](controllerState_t& s) { s.setupTable.fill(107); });
    ASSERT_TRUE(connectDirect());
    const settings_t held = device.settings();
    settings_t loaded = held;
    // Two fields differ from what the controller holds, so "load" has blocks to send and must
    // store a snapshot.
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[3] = -4;
    // The record already holds what is about to be written: the copy must come from the
    // controller, not from the record.
    struct writeCase_t {
        const char* operation;
        std::function<bool()> write;
    };
    const std::vector<writeCase_t> writes = {
        {"load", [&] { return device.applySettings(loaded); }},
        {"settings",
         [&] {
             device.settings().m_switchDelay = 12;
             return device.writeSettings();
         }},
        {"setup-times",
         [&] {
             device.settings().m_setupTimes[0] = 30;
             return device.writeSetupTimes();
         }},
        {"mounting",
         [&] {
             device.settings().m_devInfo.m_engine = "1998";
             return device.writeMountData();
         }},
        {"level-sensor",
         [&] {
             return device.writeFuelSensor({10, 20, 30, 40, 0});
         }},
        {"factory", [&] { return device.restoreFactorySettings(); }},
    };
    // Snapshots accumulate across the cases: after case i there are i + 1, and the newest is at
    // front().
    for (size_t i = 0; i < writes.size(); ++i) {
        settings_t before;
        // before is read from the controller just ahead of each write, so the comparison checks
        // that the snapshot holds the state before the write, not the edited record.
        ASSERT_TRUE(device.readHeld(before));
        ASSERT_TRUE(writes[i].write()) << writes[i].operation;
        const auto snapshots = snapshotsOf(device);
        ASSERT_EQ(snapshots.size(), i + 1) << writes[i].operation;
        EXPECT_EQ(snapshots.front().operation, writes[i].operation);
        settings_t stored;
        ASSERT_TRUE(readSettingsFile(snapshots.front().path.string(), stored));
        // An empty diff means the stored file and the controller's earlier state agree.
        EXPECT_TRUE(CSettingsDiff::compare(before, stored, true).empty()) << writes[i].operation;
        EXPECT_EQ(stored.m_devInfo.m_serial, before.m_devInfo.m_serial);
    }
    settings_t first;
    // back() is the oldest snapshot, the one taken before "load".
    ASSERT_TRUE(readSettingsFile(snapshotsOf(device).back().path.string(), first));
    EXPECT_EQ(first.m_setupTimes[0], 7);
    // Snapshots go into a folder named SIM000001.
    EXPECT_EQ(device.history().folder().filename(), "SIM000001");
}

TEST_F(DeviceOnSimulator, aWriteRefusedBeforeSendingStoresNoSnapshot) {
    ASSERT_TRUE(connectDirect());
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    // The CMD_WORK_GAS request gets no answer, so applySettings fails before any block goes out.
    addFault(faultKind_t::noAnswer, CMD_WORK_GAS);
    EXPECT_FALSE(device.applySettings(loaded));
    // Nothing changed either: no blocks to send.
    EXPECT_EQ(device.writeRecord(device.settings(), settingsWrite_t{false, false, false}),
              writeStep_t::none);
    // Neither the refused write nor the write with nothing to send left a snapshot.
    EXPECT_TRUE(snapshotsOf(device).empty());
}

TEST_F(DeviceOnSimulator, aSnapshotThatCannotBeStoredStopsTheWriteWithItsMessage) {
    ASSERT_TRUE(connectDirect());
    // A file where the history folder should be.
    const auto root = home.path() / "blocked";
    {
        std::ofstream blocker(root);
        blocker << "x";
    }
    device.setHistoryRoot(root);
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    // The log is cleared so that countOf sees only requests from the refused writes below.
    sim.log().clear();
    // writeRecord names the snapshot as the step that stopped the write.
    EXPECT_EQ(device.writeRecord(loaded, settingsWrite_t{}), writeStep_t::snapshot);
    device.settings().m_switchDelay = 12;
    EXPECT_FALSE(device.writeSettings());
    EXPECT_FALSE(device.writeFuelSensor({10, 20, 30, 40, 0}));
    // No settings or table block, and no level-sensor message, reached the controller.
    EXPECT_EQ(countOf(WROTE_SETTINGS) + countOf(WROTE_TABLE), 0u);
    EXPECT_EQ(countOf(100 + MSG_TYPE_FUEL_SENSOR), 0u);
    // Three errors, one for each refused write: writeRecord, writeSettings and writeFuelSensor.
    ASSERT_EQ(hooks.errors().size(), 3u);
    EXPECT_NE(hooks.errors()[0].find("nic nie zostało wpisane"), std::string::npos);
    // The car is not left on petrol by the refused write.
    EXPECT_EQ(countOf(CMD_WORK_AUTO), 1u);
}

TEST_F(DeviceOnSimulator, writesInsideOneChangeShareOneSnapshotNamedAfterTheChange) {
    ASSERT_TRUE(connectDirect());
    {
        // Four writes inside this scope produce a single snapshot named "autocal".
        CLPGDevice::CChangeScope change(device, "autocal");
        for (int i = 0; i < 3; ++i) {
            device.settings().m_mainCorr = 0.5 * i;
            ASSERT_TRUE(device.writeSettings());
        }
        ASSERT_TRUE(device.writeSetupTimes());
    }
    // This write comes after the scope has closed, so it stores a fresh snapshot named "settings".
    ASSERT_TRUE(device.writeSettings());
    const auto snapshots = snapshotsOf(device);
    // Index 1 is the older snapshot, the one taken for the scope.
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[1].operation, "autocal");
    EXPECT_EQ(snapshots[0].operation, "settings");
}

}  // namespace
