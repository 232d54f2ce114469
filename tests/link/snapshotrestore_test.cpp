// Restoring a snapshot against the simulated controller: everything the snapshot holds comes
// back (settings, setup times, mounting data, level sensor thresholds), the restore leaves one
// snapshot of its own, a controller that holds the snapshot already is sent nothing, and a
// snapshot that cannot go to the controller is refused before anything is sent.
#include "link/snapshotrestore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "data/levelsensor.h"
#include "sim/simrunner.h"
#include "support/fasttiming.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

// What the controller holds, read back through the device.
struct held_t {
    // The settings record as read back from the controller.
    settings_t record;
    // The four level-sensor thresholds, zero until held() fills them.
    levelThresholds_t thresholds{};

    // Two held states are equal when the settings diff is empty and the thresholds compare equal.
    bool operator==(const held_t& other) const {
        return CSettingsDiff::compare(record, other.record, true).empty() &&
               thresholds == other.thresholds;
    }
};

class RestoreOnSimulator : public ::testing::Test {
  protected:
    // Each test connects through tryPath once the simulator has started. The hooks collect the
    // error messages that the tests inspect.
    void SetUp() override {
        device.setHooks(&hooks);
        device.setTiming(fastTiming());
        sim.start();
    }

    void TearDown() override { sim.stop(); }

    // Reads both the settings record and the level-sensor block from the controller.
    // CLevelSensor::fromBlock turns the block into thresholds.
    held_t held() {
        held_t now;
        CLPGDevice::fuelSensorBlock_t block{};
        EXPECT_TRUE(device.readHeld(now.record));
        EXPECT_TRUE(device.readFuelSensor(block));
        now.thresholds = CLevelSensor::fromBlock(block);
        return now;
    }

    std::vector<snapshot_t> snapshots() const { return device.history().list(); }

    // Requests that change the controller: every block write, mode switch and reset (which clears
    // the error memory).
    size_t writesSent() const {
        // A request counts when its type is neither command nor diagnostic, or when it is one of
        // the commands CMD_WORK_GAS, CMD_WORK_AUTO or CMD_CLEAR_ERRORS. For example, a log holding
        // one diagnostic read, one settings block and one CMD_WORK_AUTO counts 2.
        size_t writes = 0;
        for (const auto& request : sim.log().entries()) {
            const bool command = request.type == MSG_TYPE_COMMAND;
            writes += (!command && request.type != MSG_TYPE_DIAG) ||
                              (command && (request.command == CMD_WORK_GAS ||
                                           request.command == CMD_WORK_AUTO ||
                                           request.command == CMD_CLEAR_ERRORS))
                          ? 1
                          : 0;
        }
        return writes;
    }

    // The newest snapshot with one of its lines replaced (an empty replacement drops it).
    std::filesystem::path damaged(const std::string& key, const std::string& line) {
        // Works on the newest snapshot's bytes, so a case needs a snapshot taken after the values
        // it damages were written.
        const std::filesystem::path path = snapshots().front().path;
        std::ifstream in(path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Finds the first line that starts with the key followed by a tab.
        const size_t at = content.find(key + "\t");
        EXPECT_NE(at, std::string::npos) << key;
        // Adding 2 takes the CRLF into the replaced span, so an empty replacement removes the
        // whole line.
        const size_t end = content.find("\r\n", at) + 2;
        content.replace(at, end - at, line.empty() ? "" : line + "\r\n");
        const std::filesystem::path copy = home.path() / "damaged.ssf";
        // Each call overwrites the same copy in the home folder. The snapshot itself stays
        // untouched, so the history count does not change.
        std::ofstream(copy, std::ios::binary) << content;
        return copy;
    }

    CPrivateHome home;
    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

TEST_F(RestoreOnSimulator, aRestorePutsBackExactlyTheSnapshotWithOneSnapshotOfItsOwn) {
    struct change_t {
        const char* name;
        std::function<bool(CLPGDevice&)> write;
        // The rows that prepare lists, one for each value the write changed.
        size_t changes;  // rows the restore lists
    };
    const std::vector<change_t> cases = {
        {"setting",
         [](CLPGDevice& d) {
             d.settings().m_switchRPM = 2000;
             return d.writeSettings();
         },
         1},
        {"mounting",
         [](CLPGDevice& d) {
             d.settings().m_devInfo.m_engine = "1998";
             d.settings().m_devInfo.m_injSize = "3";
             return d.writeMountData();
         },
         2},
        {"thresholds",
         [](CLPGDevice& d) {
             return d.writeFuelSensor({10, 20, 30, 40, 0, 0});
         },
         4},
        {"all in one change",
         [](CLPGDevice& d) {
             // One scope covers all three writes, so a single snapshot holds the state before all
             // of them, and restoring it lists every row at once.
             CLPGDevice::CChangeScope change(d, "autocal", true);
             d.settings().m_setupTimes[4] = -6;
             d.settings().m_devInfo.m_mountDate = "01/02/2024";
             return d.writeSetupTimes() && d.writeMountData() &&
                    d.writeFuelSensor(CLevelSensor::toBlock({200, 150, 90, 30}));
         },
         6},
    };
    // Connects to the simulator's slave end of the port.
    ASSERT_TRUE(device.tryPath(sim.slavePath()));
    for (const change_t& c : cases) {
        SCOPED_TRACE(c.name);
        const held_t before = held();
        ASSERT_TRUE(c.write(device));
        const held_t changed = held();
        // The write must really change the controller, or the restore below would have nothing to
        // put back.
        ASSERT_FALSE(changed == before);
        const size_t count = snapshots().size();

        CSnapshotRestore restore(device);
        // The newest snapshot is the one this case's write just stored, so it holds `before`.
        ASSERT_TRUE(restore.prepare(snapshots().front().path));
        EXPECT_EQ(restore.changes().size(), c.changes) << restore.describe();
        ASSERT_TRUE(restore.apply());
        EXPECT_EQ(restore.restored().size(), c.changes);
        EXPECT_TRUE(held() == before);
        // The restore stores one snapshot of its own, named "restore", which holds `changed`.
        ASSERT_EQ(snapshots().size(), count + 1);
        EXPECT_EQ(snapshots().front().operation, "restore");

        // The restore's own snapshot undoes it.
        const std::filesystem::path own = snapshots().front().path;
        ASSERT_TRUE(restore.prepare(own));
        ASSERT_TRUE(restore.apply());
        EXPECT_TRUE(held() == changed);

        // A controller that holds the snapshot already is sent nothing.
        sim.log().clear();
        const size_t settled = snapshots().size();
        // The controller now holds `own` already, so prepare lists nothing, and apply succeeds
        // without writing requests or a new snapshot.
        ASSERT_TRUE(restore.prepare(own));
        EXPECT_TRUE(restore.changes().empty()) << restore.describe();
        EXPECT_TRUE(restore.apply());
        EXPECT_EQ(writesSent(), 0u);
        EXPECT_EQ(snapshots().size(), settled);

        // Back to the start for the next case: the undo's snapshot holds it.
        ASSERT_TRUE(restore.prepare(snapshots().front().path));
        ASSERT_TRUE(restore.apply());
        ASSERT_TRUE(held() == before);
    }
    EXPECT_TRUE(hooks.errors().empty());
}

TEST_F(RestoreOnSimulator, aSnapshotThatCannotGoToTheControllerIsRefusedBeforeAnythingIsSent) {
    ASSERT_TRUE(device.tryPath(sim.slavePath()));
    // Writing the thresholds first puts level-sensor lines with known values into the newest
    // snapshot, ready to be damaged.
    ASSERT_TRUE(device.writeFuelSensor({10, 20, 30, 40, 0, 0}));
    struct damage_t {
        const char* key;
        const char* line;
        const char* reason;
    };
    const std::vector<damage_t> cases = {
        {"m_levelSensor[2]", "m_levelSensor[2]\tabc", "m_levelSensor[2]=abc"},
        {"m_levelSensor[3]", "m_levelSensor[3]\t256", "0..255"},
        {"m_levelSensor[1]", "m_levelSensor[1]\t12.5", "m_levelSensor[1]=12.5"},
        {"m_levelSensor[4]", "", "m_levelSensor[4]"},
        // The level sensor's rules: T1..T4 neither rising nor falling.
        {"m_levelSensor[1]", "m_levelSensor[1]\t100", "rosnącym lub malejącym"},
        {"m_engine", "m_engine\t12345", "Tekst jest za długi"},
        {"m_switchRPM", "m_switchRPM\t90000", "m_switchRPM=90000"},
    };
    // Each case damages one line and expects both prepare and apply to refuse. The single error
    // shown must carry the refusal text and the case's reason.
    for (const damage_t& c : cases) {
        SCOPED_TRACE(c.line);
        const auto path = damaged(c.key, c.line);
        // Baselines taken before the attempt, so the checks see only what this attempt added.
        const size_t count = snapshots().size();
        const size_t errors = hooks.errors().size();
        sim.log().clear();
        CSnapshotRestore restore(device);
        EXPECT_FALSE(restore.prepare(path));
        EXPECT_FALSE(restore.apply());
        ASSERT_EQ(hooks.errors().size(), errors + 1);
        const std::string shown = hooks.errors().back();
        EXPECT_NE(shown.find("nic nie zostało wpisane"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        // Nothing that changes the controller was sent, and no snapshot was stored for the refused
        // restore.
        EXPECT_EQ(writesSent(), 0u);
        EXPECT_EQ(snapshots().size(), count);
    }
}

TEST_F(RestoreOnSimulator, mountingDataTheSnapshotDoesNotHoldStayWithANote) {
    // The mounting block is zeroed before connecting, so the snapshot taken below holds no
    // mounting data.
    sim.model().update([](controllerState_t& s) { s.mountData.fill(0); });
    ASSERT_TRUE(device.tryPath(sim.slavePath()));
    device.settings().m_switchRPM = 1500;
    device.settings().m_devInfo.m_mountService = "Nowy Warsztat";
    device.settings().m_devInfo.m_injSize = "2";
    device.settings().m_devInfo.m_engine = "1400";
    {
        // One snapshot covers both writes and holds the controller as it was: switch RPM at its
        // earlier value and mounting data empty.
        CLPGDevice::CChangeScope change(device, "settings");
        ASSERT_TRUE(device.writeSettings());
        ASSERT_TRUE(device.writeMountData());
    }
    // The mounting data as written, which the restore must leave in place.
    const auto mounted = sim.model().state().mountData;
    CSnapshotRestore restore(device);
    ASSERT_TRUE(restore.prepare(snapshots().front().path));
    // Only the switch RPM is listed as a change. The mounting data that the snapshot does not hold
    // becomes one note, which describe() includes.
    ASSERT_EQ(restore.changes().size(), 1u);
    ASSERT_EQ(restore.notes().size(), 1u);
    EXPECT_NE(restore.describe().find(restore.notes()[0]), std::string::npos);
    ASSERT_TRUE(restore.apply());
    EXPECT_EQ(device.settings().m_switchRPM, 1200);
    EXPECT_EQ(sim.model().state().mountData, mounted);
}

}  // namespace
