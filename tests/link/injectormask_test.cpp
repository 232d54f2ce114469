/*
 * Table test of CInjectorMask's static rules: each case checks the all-on mask, the off injectors,
 * the fit and the shown mask for one injector count and mask.
 */
#include "link/injectormask.h"

#include <gtest/gtest.h>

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
    // allOn is the low injCount bits, all eight when the count is 0 or above 8. off lists the
    // 1-based numbers of clear bits within it. shown is masked only for counts 4 and 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.injCount << " injectors, mask " << int{c.mask});
        EXPECT_EQ(CInjectorMask::allOn(c.injCount), c.allOn);
        EXPECT_EQ(CInjectorMask::offInjectors(c.mask, c.injCount), c.off);
        EXPECT_EQ(CInjectorMask::fits(c.mask, c.injCount), c.fits);
        EXPECT_EQ(CInjectorMask::shown(c.mask, c.injCount), c.shown);
    }
}

}  // namespace
