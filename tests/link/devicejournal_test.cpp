// The session journal as the device object feeds it at its own operations against simulated
// controllers: the error memory around a clearing, the injector masks, a written map, and a
// fresh journal for another controller.
#include <gtest/gtest.h>

#include "calibration/mapcreate.h"
#include "link/lpgdevice.h"
#include "platform/portmap.h"
#include "platform/userstore.h"
#include "sim/simrunner.h"
#include "support/fasttiming.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

using journal_t = CSessionJournal;

// Fixture with the simulator already running and linked: SetUp fails the test if tryPath cannot
// reach the simulator's slave path.
class DeviceJournal : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ports 1 to 7 are pointed at a path that does not exist, so the only controller the
        // device can reach is the simulator it is handed by path.
        for (unsigned n = 1; n <= 7; ++n) {
            ASSERT_TRUE(store.set(CPortMap::overrideKey(n), "/nonexistent/ttyORVEN"));
        }
        device.setHooks(&hooks);
        device.setTiming(fastTiming());
        sim.start();
        ASSERT_TRUE(device.tryPath(sim.slavePath()));
    }
    void TearDown() override { sim.stop(); }

    // The error bytes are set in the simulator's model, so the next error read over the line
    // returns these four bytes.
    void setErrors(const journal_t::errorBytes_t& errors) {
        sim.model().update([errors](controllerState_t& s) { s.errors = errors; });
    }

    // Members are built in declaration order and destroyed in reverse, so the device is destroyed
    // before the simulator and the hooks it was given.
    CPrivateHome home;
    CUserStore store;
    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

TEST_F(DeviceJournal, clearingTheErrorsKeepsTheMemoryReadBeforeAndTheFirstReadAfter) {
    // Only the second error byte is set: this is the memory the journal is expected to keep as the
    // state before the clearing.
    setErrors({0, 0x02, 0, 0});
    deviceErrors_t errors{};
    ASSERT_TRUE(device.readErrors(errors));
    ASSERT_TRUE(device.resetDevice());
    EXPECT_FALSE(sim.model().holdsErrors());
    // A fault that comes back at once after the reset.
    setErrors({0, 0, 0x01, 0});
    ASSERT_TRUE(device.readErrors(errors));

    const journal_t::contents_t contents = device.journal().contents();
    EXPECT_EQ(contents.serial, "SIM000001");
    // One reset gives exactly one clearing; its before is the read taken ahead of the reset, and
    // its after is the first read following it, not the empty state the reset left.
    ASSERT_EQ(contents.clearings.size(), 1u);
    ASSERT_TRUE(contents.clearings[0].before);
    EXPECT_EQ(contents.clearings[0].before->bytes, (journal_t::errorBytes_t{0, 0x02, 0, 0}));
    ASSERT_TRUE(contents.clearings[0].after);
    EXPECT_EQ(contents.clearings[0].after->bytes, (journal_t::errorBytes_t{0, 0, 0x01, 0}));
}

TEST_F(DeviceJournal, injectorMasksAreNotedWithTheControllersInjectorCount_aFailedSendUnconfirmed) {
    ASSERT_TRUE(device.setInjectors(0x0B));
    ASSERT_TRUE(device.setInjectors(0x0F));
    // The controller stops answering it: the next mask may or may not have been taken.
    fault_t lost;
    lost.kind = faultKind_t::noAnswer;
    lost.command = CMD_SET_INJECTORS;
    sim.faults().add(lost);
    // Without an answer the call reports failure, yet the journal still records mask 0x0D,
    // unconfirmed because the controller may have taken it.
    EXPECT_FALSE(device.setInjectors(0x0D));

    const journal_t::contents_t contents = device.journal().contents();
    ASSERT_EQ(contents.injectors.size(), 3u);
    const uint32_t injCount = device.settings().m_devInfo.m_injCount;
    EXPECT_EQ(contents.injectors[0].mask, 0x0B);
    EXPECT_EQ(contents.injectors[0].injCount, injCount);
    EXPECT_TRUE(contents.injectors[0].confirmed);
    EXPECT_EQ(contents.injectors[1].mask, 0x0F);
    EXPECT_TRUE(contents.injectors[1].confirmed);
    EXPECT_EQ(contents.injectors[2].mask, 0x0D);
    EXPECT_FALSE(contents.injectors[2].confirmed);
}

TEST_F(DeviceJournal, writtenMapIsNotedAsACompletedDrivingCalibration) {
    CMapCreate map(device);
    // The map is written through the same device object, and the journal is expected to hold it as
    // one completed driving calibration.
    ASSERT_TRUE(map.computeAndWrite());
    const journal_t::contents_t contents = device.journal().contents();
    ASSERT_EQ(contents.calibrations.size(), 1u);
    EXPECT_EQ(contents.calibrations[0].kind, journal_t::calibration_t::driving);
    EXPECT_EQ(contents.calibrations[0].end, journal_t::calibrationEnd_t::completed);
}

TEST_F(DeviceJournal, anotherControllerStartsTheJournalAnew_theSameOneAgainKeepsIt) {
    deviceErrors_t errors{};
    ASSERT_TRUE(device.readErrors(errors));
    ASSERT_TRUE(device.resetDevice());
    ASSERT_TRUE(device.setInjectors(0x0B));

    // Connecting again to a controller with the same serial keeps the clearing and the mask
    // recorded before.
    ASSERT_TRUE(device.tryPath(sim.slavePath()));
    EXPECT_EQ(device.journal().contents().clearings.size(), 1u);
    EXPECT_EQ(device.journal().contents().injectors.size(), 1u);

    CSimRunner other;
    // The second simulator differs by serial only; switching to it starts an empty journal under
    // the new serial.
    other.model().update([](controllerState_t& s) { s.serial = "SIM000002"; });
    other.start();
    ASSERT_TRUE(device.tryPath(other.slavePath()));
    const journal_t::contents_t contents = device.journal().contents();
    EXPECT_EQ(contents.serial, "SIM000002");
    EXPECT_TRUE(contents.clearings.empty());
    EXPECT_TRUE(contents.injectors.empty());
    EXPECT_FALSE(contents.lastErrorsRead);
    // Stopped here because the fixture's TearDown stops only its own simulator.
    other.stop();
}

}  // namespace
