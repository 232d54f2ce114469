/*
 * Checks the conversions from raw diagnostic words to engine values, and how a sample picks one
 * entry per channel.
 */
#include "diag/diag.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagConversions, correctionWordsAndLpgTime) {
    struct correctionCase_t {
        uint16_t word;
        int32_t ticks;
    } cases[] = {{0, 0}, {40, 40}, {65535, 0}, {65534, -1}, {60000, 60000}, {60001, -5534}};
    for (const auto& c : cases) {
        EXPECT_EQ(signedCorrection(c.word), c.ticks) << c.word;
    }
    EXPECT_DOUBLE_EQ(injectionTimeMs(100), 2.5);
    // LPG time is petrol time plus correction in 0.025 ms ticks: (100 + 40) × 0.025 = 3.5. With
    // -1, 99 ticks give 2.475, expected as 2.48.
    EXPECT_DOUBLE_EQ(lpgTimeMs({100, 40}), 3.5);
    EXPECT_DOUBLE_EQ(lpgTimeMs({100, 65534}), 2.48);
}

TEST(DiagConversions, engineSpeedPressureVoltsAndTemperature) {
    // RPM is 4800000 divided by the period, so 2000 gives 2400; a period of 0 or above 48000 gives
    // 0.
    EXPECT_DOUBLE_EQ(engineRpm(2000), 2400);
    EXPECT_DOUBLE_EQ(engineRpm(4000), 1200);
    EXPECT_DOUBLE_EQ(engineRpm(48000), 100);
    EXPECT_DOUBLE_EQ(engineRpm(48001), 0);
    EXPECT_DOUBLE_EQ(engineRpm(60000), 0);
    EXPECT_DOUBLE_EQ(engineRpm(0), 0);
    EXPECT_DOUBLE_EQ(pressureKpa(0), 0);
    EXPECT_NEAR(pressureKpa(255), 240, 1e-9);
    EXPECT_NEAR(inputVolts(255), 5.0, 1e-12);
    EXPECT_NEAR(supplyVolts(122), 14.35, 0.01);
    EXPECT_EQ(temperatureC(0), 209);
    EXPECT_EQ(temperatureC(1), 203);
    EXPECT_EQ(temperatureC(100), 49);
    EXPECT_EQ(temperatureC(236), -15);
    EXPECT_EQ(temperatureC(255), -36);
}

TEST(DiagConversions, channelUsesTheEntryWithTheLongerPetrolTimeFirstOnATie) {
    diag_t sample{};
    sample.inj[0] = {100, 1};
    sample.inj[1] = {120, 2};
    sample.inj[2] = {90, 3};
    sample.inj[3] = {90, 4};
    // Channel n chooses between entries 2n and 2n+1 by the longer petrol time. Channel 0 takes
    // entry 1 (120 > 100); channel 1 ties at 90 and takes entry 2.
    EXPECT_EQ(sample.channelEntry(0).correction, 2);
    EXPECT_EQ(sample.channelEntry(1).correction, 3);
}

}  // namespace
