#include "link/injectormask.h"

#include <gtest/gtest.h>

#include "link/lpgdevice.h"
#include "sim/simrunner.h"
#include "support/recordinghooks.h"

namespace {

TEST(InjectorMask, rulesFollowTheControllersInjectorCount) {
    struct maskCase_t {
        uint32_t injCount;
        uint8_t mask;
        uint8_t allOn;
        std::vector<int> off;
        bool fits;
        uint8_t shown;
    } cases[] = {
        {4, 0xFF, 0x0F, {}, false, 0x0F},
        {4, 0x0B, 0x0F, {3}, true, 0x0B},
        {4, 0x00, 0x0F, {1, 2, 3, 4}, true, 0x00},
        {6, 0xDF, 0x3F, {6}, false, 0x1F},
        {5, 0xF7, 0x1F, {4}, false, 0xF7},  // no reduction but for 4 and 6
        {8, 0x7E, 0xFF, {1, 8}, true, 0x7E},
        {0, 0xFE, 0xFF, {1}, true, 0xFE},  // a record that does not say: all eight
        {12, 0xFF, 0xFF, {}, true, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.injCount << " injectors, mask " << int{c.mask});
        EXPECT_EQ(CInjectorMask::allOn(c.injCount), c.allOn);
        EXPECT_EQ(CInjectorMask::offInjectors(c.mask, c.injCount), c.off);
        EXPECT_EQ(CInjectorMask::fits(c.mask, c.injCount), c.fits);
        EXPECT_EQ(CInjectorMask::shown(c.mask, c.injCount), c.shown);
    }
}

// The device object on a 4-injector simulated controller.
class InjectorRestore : public ::testing::Test {
  protected:
    void SetUp() override {
        linkTiming_t timing;
        timing.readTotalConstantMs = 60;
        timing.retryPauseMs = 2;
        timing.waitStepMs = 2;
        device.setHooks(&hooks);
        device.setTiming(timing);
        sim.start();
        ASSERT_TRUE(device.tryPath(sim.slavePath()));
        ASSERT_EQ(device.settings().m_devInfo.m_injCount, 4u);
        sim.log().clear();
    }
    void TearDown() override { sim.stop(); }

    size_t sent(uint8_t command) const {
        size_t count = 0;
        for (const auto& request : sim.log().entries()) {
            count += request.type == MSG_TYPE_COMMAND && request.command == command ? 1 : 0;
        }
        return count;
    }

    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

TEST_F(InjectorRestore, injectorSwitchedOffIsSwitchedOnWithTheControllersFullMask) {
    ASSERT_TRUE(device.setInjectors(0x0B));
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{3});

    const auto restored = device.restoreInjectors(false);
    EXPECT_EQ(restored.wereOff, std::vector<int>{3});
    EXPECT_TRUE(restored.switchedOn);
    EXPECT_EQ(sim.model().injectorMask(), 0x0F);
    EXPECT_TRUE(device.injectorsOff().empty());

    // Nothing known off: nothing is sent.
    sim.log().clear();
    EXPECT_TRUE(device.restoreInjectors(false).wereOff.empty());
    EXPECT_EQ(sim.log().size(), 0u);
}

TEST_F(InjectorRestore, askingFirstFindsWhatTheControllerHoldsNow) {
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
    lost.first = 10;
    sim.faults().add(lost);
    EXPECT_FALSE(device.setInjectors(0x0D));
    // The controller may hold either mask.
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{2});

    const auto restored = device.restoreInjectors(false);
    EXPECT_EQ(restored.wereOff, std::vector<int>{2});
    EXPECT_TRUE(restored.switchedOn);
    EXPECT_EQ(sim.model().injectorMask(), 0x0F);
}

TEST_F(InjectorRestore, nothingIsSentWithoutAConnection) {
    ASSERT_TRUE(device.setInjectors(0x0E));
    device.setConnected(false);
    sim.log().clear();
    const auto restored = device.restoreInjectors(true);
    EXPECT_TRUE(restored.wereOff.empty());
    EXPECT_EQ(sim.log().size(), 0u);
    EXPECT_EQ(device.injectorsOff(), std::vector<int>{1});
}

}  // namespace
