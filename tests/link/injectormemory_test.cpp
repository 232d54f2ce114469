/*
 * Checks how CLPGDevice remembers which injectors it switched off, and how restoreInjectors
 * switches them back on, against a simulated controller with four injectors. The fixture connects
 * before each test and then clears the simulator's request log. Each test's log sizes and command
 * counts therefore cover only its own requests. restoreInjectors reports the injectors it found
 * off in wereOff and whether they were switched on in switchedOn.
 */
#include "link/injectormemory.h"

#include <gtest/gtest.h>

#include "link/lpgdevice.h"
#include "sim/simrunner.h"
#include "support/fasttiming.h"
#include "support/recordinghooks.h"

namespace {

// The device object on a 4-injector simulated controller.
class InjectorRestore : public ::testing::Test {
  protected:
    void SetUp() override {
        device.setHooks(&hooks);
        device.setTiming(fastTiming());
        sim.start();
        ASSERT_TRUE(device.tryPath(sim.slavePath()));
        ASSERT_EQ(device.settings().m_devInfo.m_injCount, 4u);
        sim.log().clear();
    }
    void TearDown() override { sim.stop(); }

    // Counts only command-type log entries for the given command, so entries of any other message
    // type never add to the count.
    size_t sent(uint8_t command) const {
        size_t count = 0;
        for (const auto& request : sim.log().entries()) {
            count += request.type == MSG_TYPE_COMMAND && request.command == command ? 1 : 0;
        }
        return count;
    }

    // The hooks are declared before the device, so they are destroyed after it; the device keeps a
    // pointer to them from SetUp.
    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

TEST_F(InjectorRestore, injectorSwitchedOffIsSwitchedOnWithTheControllersFullMask) {
    // 0x0B sets bits 0, 1 and 3, so the clear bit 2 is injector 3, counting from one.
    ASSERT_TRUE(device.setInjectors(0x0B));
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{3});

    const auto restored = device.restoreInjectors(false);
    EXPECT_EQ(restored.wereOff, std::vector<int>{3});
    EXPECT_TRUE(restored.switchedOn);
    // 0x0F holds all four injector bits, so the full mask is sent whatever was off.
    EXPECT_EQ(sim.model().injectorMask(), 0x0F);
    EXPECT_TRUE(device.injectorsOff().empty());

    // Nothing known off: nothing is sent.
    sim.log().clear();
    EXPECT_TRUE(device.restoreInjectors(false).wereOff.empty());
    EXPECT_EQ(sim.log().size(), 0u);
}

TEST_F(InjectorRestore, askingFirstFindsWhatTheControllerHoldsNow) {
    // 0x07 leaves bit 3 clear, so injector 4 is off. With true the device asks the controller for
    // its mask before switching on, and the two command counts confirm this.
    sim.model().setInjectorMask(0x07);
    const auto restored = device.restoreInjectors(true);
    EXPECT_EQ(restored.wereOff, std::vector<int>{4});
    EXPECT_TRUE(restored.switchedOn);
    EXPECT_EQ(sim.model().injectorMask(), 0x0F);
    EXPECT_EQ(sent(CMD_GET_INJECTORS), 1u);
    EXPECT_EQ(sent(CMD_SET_INJECTORS), 1u);
}

TEST_F(InjectorRestore, failedSendCountsTheInjectorOffUntilASwitchOnGetsThrough) {
    fault_t lost;
    lost.kind = faultKind_t::noAnswer;
    lost.command = CMD_SET_INJECTORS;
    // The first ten set-injector requests go unanswered, which uses up this setInjectors call's
    // attempts, so the later switch-on gets through.
    lost.first = 10;
    sim.faults().add(lost);
    // 0x0D leaves bit 1 clear, which is injector 2.
    EXPECT_FALSE(device.setInjectors(0x0D));
    // The controller may hold either mask.
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{2});

    const auto restored = device.restoreInjectors(false);
    EXPECT_EQ(restored.wereOff, std::vector<int>{2});
    EXPECT_TRUE(restored.switchedOn);
    EXPECT_EQ(sim.model().injectorMask(), 0x0F);
}

TEST_F(InjectorRestore, nothingIsSentWithoutAConnection) {
    // 0x0E leaves injector 1 off. The connection flag is then cleared while the simulator keeps
    // running, so the log alone shows that nothing was sent.
    ASSERT_TRUE(device.setInjectors(0x0E));
    device.setConnected(false);
    sim.log().clear();
    const auto restored = device.restoreInjectors(true);
    EXPECT_TRUE(restored.wereOff.empty());
    EXPECT_EQ(sim.log().size(), 0u);
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{1});
}

}  // namespace
