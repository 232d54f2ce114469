/*
 * Tests the conversion between a settings record and the controller's fixed-length settings frame,
 * and between the setup times and their own frame. Bytes 0 and 1 hold a word with the engine
 * period, and the remaining bytes hold one scaled value or opaque code each, clamped to 0..255
 * when written. Reading a frame fills only the controller's fields and brings back values rounded
 * to the steps the bytes can hold, so a round trip does not always give the written value.
 */
#include "data/settingsframe.h"

#include <gtest/gtest.h>

#include "data/units.h"

namespace {

using settingsFrame_t = std::array<uint8_t, SETTINGS_LENGTH>;

// All other bytes stay 0; each pair sets the byte at an offset, with the int value cast to one
// byte.
settingsFrame_t frameWithPeriod(uint16_t period, std::initializer_list<std::pair<int, int>> bytes) {
    settingsFrame_t p{};
    setWord(p.data(), period);
    for (const auto& [offset, value] : bytes) {
        p[offset] = static_cast<uint8_t>(value);
    }
    return p;
}

// The factory record as the controller receives it, byte by byte.
TEST(SettingsFrame, defaultRecordGoesOutAsTheseBytes) {
    const auto p = settingsToFrame(settings_t{});
    EXPECT_EQ(getWord(p.data()), 4000);  // 1200 rpm
    // Bytes 0 and 1 are checked through getWord above, so their -1 entries are never compared; the
    // loop starts at 2.
    const int expected[SETTINGS_LENGTH] = {-1, -1, 1,  132, 60,  40, 112, 10, 71, 8,
                                           1,  0,  72, 160, 128, 36, 77,  0,  7,  1};
    for (size_t i = 2; i < SETTINGS_LENGTH; ++i) {
        EXPECT_EQ(p[i], expected[i]) << "byte " << i;
    }
}

// What comes back is the default record except where the controller's units cannot hold it:
// 95 deg C is not in the temperature table, 9.0 V lies between two converter steps.
TEST(SettingsFrame, defaultRecordRoundTrip) {
    settings_t back;
    // Fields preset to -1 show any field that settingsFromFrame leaves unset.
    back.m_switchRPM = back.m_switchTempr = back.m_mainCorr = -1;
    settingsFromFrame(settingsToFrame(settings_t{}), back);
    settings_t expected;
    expected.m_maxTemprInside = 94;
    // 9.0 V went out as byte 77 and reads back as 9.1.
    expected.m_minVCC = 9.1;
    EXPECT_EQ(back, expected);
}

TEST(SettingsFrame, bytesToFields) {
    struct case_t {
        const char* what;
        settingsFrame_t frame;
        double settings_t::*field;
        double value;
    };
    // Each case changes one byte of a frame whose period is 1 and checks one double field through
    // a member pointer.
    const case_t cases[] = {
        {"period 4000", frameWithPeriod(4000, {}), &settings_t::m_switchRPM, 1200},
        {"period 3999", frameWithPeriod(3999, {}), &settings_t::m_switchRPM, 1200},
        {"period 0", frameWithPeriod(0, {}), &settings_t::m_switchRPM, 0},
        {"tempr 132", frameWithPeriod(1, {{3, 132}}), &settings_t::m_switchTempr, 35},
        {"delay 61", frameWithPeriod(1, {{4, 61}}), &settings_t::m_switchDelay, 30},
        {"main 41", frameWithPeriod(1, {{5, 41}}), &settings_t::m_mainCorr, 1.025},
        {"ref 0", frameWithPeriod(1, {{6, 0}}), &settings_t::m_pressureRef, 0},
        {"ref 51", frameWithPeriod(1, {{6, 51}}), &settings_t::m_pressureRef, 40},
        {"gain 13", frameWithPeriod(1, {{7, 13}}), &settings_t::m_pressureGain, 1.3},
        {"switch p 71", frameWithPeriod(1, {{8, 71}}), &settings_t::m_switchPressure, 60},
        {"average 15", frameWithPeriod(1, {{9, 15}}), &settings_t::m_pressAverageCount, 1.5},
        {"min LPG 3", frameWithPeriod(1, {{11, 3}}), &settings_t::m_minLPGTime, 0.1},
        {"warming 73", frameWithPeriod(1, {{12, 73}}), &settings_t::m_injectorWarmingImpulse, 1.8},
        {"offset 255", frameWithPeriod(1, {{13, 255}}), &settings_t::m_pwmOffset, 6.4},
        {"pwm 255", frameWithPeriod(1, {{14, 255}}), &settings_t::m_pwm, 100},
        {"inside 36", frameWithPeriod(1, {{15, 36}}), &settings_t::m_maxTemprInside, 94},
        {"vcc 76", frameWithPeriod(1, {{16, 76}}), &settings_t::m_minVCC, 8.9},
    };
    for (const auto& c : cases) {
        settings_t s;
        settingsFromFrame(c.frame, s);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which scaled values such as 41 →
        // 1.025 need.
        EXPECT_DOUBLE_EQ(s.*c.field, c.value) << c.what;
    }
}

TEST(SettingsFrame, fieldsToBytes) {
    struct case_t {
        const char* what;
        double settings_t::*field;
        double value;
        size_t offset;
        int byte;
    };
    // Delay goes out in half seconds (30 s → 60, 200 s → 400 → 255) and main correction times 40
    // (1.025 → 41, 7 → 280 → 255); negatives become 0.
    const case_t cases[] = {
        {"delay 30 s", &settings_t::m_switchDelay, 30, 4, 60},
        {"delay beyond a byte", &settings_t::m_switchDelay, 200, 4, 255},
        {"tempr 35", &settings_t::m_switchTempr, 35, 3, 132},
        {"tempr 34.5", &settings_t::m_switchTempr, 34.5, 3, 135},
        {"inside 95", &settings_t::m_maxTemprInside, 95, 15, 36},
        {"main 1.025", &settings_t::m_mainCorr, 1.025, 5, 41},
        {"main negative", &settings_t::m_mainCorr, -0.5, 5, 0},
        {"main 7", &settings_t::m_mainCorr, 7, 5, 255},
        {"ref 40", &settings_t::m_pressureRef, 40, 6, 51},
        {"gain 1.1", &settings_t::m_pressureGain, 1.1, 7, 11},
        {"average 0.8", &settings_t::m_pressAverageCount, 0.8, 9, 8},
        {"warming 1.8", &settings_t::m_injectorWarmingImpulse, 1.8, 12, 72},
        {"min LPG 0.1", &settings_t::m_minLPGTime, 0.1, 11, 4},
        {"pwm 100", &settings_t::m_pwm, 100, 14, 255},
        {"pwm 150", &settings_t::m_pwm, 150, 14, 255},
        {"vcc 12", &settings_t::m_minVCC, 12, 16, 102},
    };
    for (const auto& c : cases) {
        settings_t s;
        s.*c.field = c.value;
        EXPECT_EQ(settingsToFrame(s)[c.offset], c.byte) << c.what;
    }
}

TEST(SettingsFrame, engineSpeedBecomesAPeriodClampedToAWord) {
    // Speed times period is 4 800 000 in these cases: 1200 → 4000, 2400 → 2000, 1300 → 3692.3 kept
    // as 3692; below about 73.2 rpm the period passes 65535 and is clamped, 0 rpm too, while
    // negatives give 0.
    const std::pair<double, int> cases[] = {{1200, 4000}, {2400, 2000}, {1300, 3692},
                                            {50, 65535},  {0, 65535},   {-100, 0}};
    for (const auto& [rpm, period] : cases) {
        settings_t s;
        s.m_switchRPM = rpm;
        const auto p = settingsToFrame(s);
        EXPECT_EQ(getWord(p.data()), period) << rpm;
    }
}

// Bytes 2, 10, 17, 18 and 19 carry their codes unchanged both ways; 200 is no injector type in the
// choices test yet still passes.
TEST(SettingsFrame, opaqueCodesAndBitsTravelAsTheyAre) {
    settings_t s;
    s.m_rpmDivider = 3;
    s.m_injectorType = 200;
    s.m_engineSignalBehavior = 5;
    s.m_behaviorFlags = 2;
    s.m_lambdaType = 4;
    const auto p = settingsToFrame(s);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(p[10], 200);
    EXPECT_EQ(p[17], 5);
    EXPECT_EQ(p[18], 2);
    EXPECT_EQ(p[19], 4);
    settings_t back;
    settingsFromFrame(p, back);
    EXPECT_EQ(back.m_rpmDivider, 3);
    EXPECT_EQ(back.m_injectorType, 200);
    EXPECT_EQ(back.m_engineSignalBehavior, 5);
    EXPECT_EQ(back.m_behaviorFlags, 2);
    EXPECT_EQ(back.m_lambdaType, 4);
}

TEST(SettingsFrame, readingLeavesIdentityAndSetupTimesAlone) {
    settings_t s;
    s.m_timeStamp = "01-02-2006-10:00:00";
    s.m_devInfo.m_serial = "or001";
    s.m_setupTimes[3] = 7;
    const settings_t before = s;
    settingsFromFrame(settingsToFrame(settings_t{}), s);
    EXPECT_EQ(s.m_timeStamp, before.m_timeStamp);
    EXPECT_EQ(s.m_devInfo, before.m_devInfo);
    EXPECT_EQ(s.m_setupTimes, before.m_setupTimes);
}

TEST(SetupTimesFrame, entriesTravelWithAnOffsetOf100) {
    settings_t s;
    // Only eleven entries are listed; the rest are 0 and must go out as 100.
    s.m_setupTimes = {-100, -25, -3, 0, 1, 25, 155, 2.4, 2.5, -200, 300};
    const auto p = setupTimesToFrame(s);
    // Each byte is the value plus 100, rounded and clamped to 0..255: -200 → 0, 300 → 255, 2.4 →
    // 102, 2.5 → 103.
    const int expected[] = {0, 75, 97, 100, 101, 125, 255, 102, 103, 0, 255};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p[i], expected[i]) << "entry " << i;
    }
    EXPECT_EQ(p[19], 100);

    settings_t back;
    setupTimesFromFrame(p, back);
    EXPECT_EQ(back.m_setupTimes[0], -100);
    EXPECT_EQ(back.m_setupTimes[2], -3);
    EXPECT_EQ(back.m_setupTimes[6], 155);
    // Reading subtracts 100, so the 2.5 written earlier comes back as 3.
    EXPECT_EQ(back.m_setupTimes[8], 3);
    EXPECT_EQ(back.m_setupTimes[19], 0);
}

}  // namespace
