// The rules a sample read from the controller passes, shared by the reader and orven-cli.
#include <gtest/gtest.h>

#include "diag/diag.h"

namespace {

TEST(NormalizeSample, lpgModesFourAndFiveBecomeThreeAndOthersStay) {
    const struct {
        uint8_t mode;
        uint8_t expected;
    } cases[] = {{2, 2}, {3, 3}, {4, 3}, {5, 3}, {0, 0}, {6, 6}};
    for (const auto& c : cases) {
        diag_t sample{};
        sample.mode = c.mode;
        normalizeSample(sample);
        EXPECT_EQ(sample.mode, c.expected) << int{c.mode};
    }
}

TEST(NormalizeSample, petrolTimeOfEntryZeroBelowPointTwoMsIsZeroed) {
    diag_t shortTime{};
    shortTime.A(0) = 7;  // 0.175 ms
    shortTime.A(1) = 7;
    normalizeSample(shortTime);
    EXPECT_EQ(shortTime.A(0), 0);
    EXPECT_EQ(shortTime.A(1), 7);  // only entry 0 is filtered

    diag_t atLimit{};
    atLimit.A(0) = 8;  // 0.2 ms
    normalizeSample(atLimit);
    EXPECT_EQ(atLimit.A(0), 8);
}

}  // namespace
