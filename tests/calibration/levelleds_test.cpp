#include "calibration/levelleds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr levelThresholds_t AEB1050{255, 253, 249, 241};
constexpr levelThresholds_t OHM90{103, 106, 112, 119};

constexpr uint8_t STATUS_LEVEL = 3;
constexpr uint8_t MODE_LPG = 3;

using leds_t = CLevelLeds::leds_t;

TEST(LevelLeds, levelAndBlinkingReserve) {
    CLevelLeds leds;
    EXPECT_EQ(leds.update(119, STATUS_LEVEL, MODE_LPG, OHM90), (leds_t{true, true, true, false}));
    EXPECT_EQ(leds.update(120, STATUS_LEVEL, MODE_LPG, OHM90), (leds_t{true, true, true, true}));
    // Reserve: only the lowest LED, on and off at each update.
    EXPECT_EQ(leds.update(255, STATUS_LEVEL, MODE_LPG, AEB1050),
              (leds_t{true, false, false, false}));
    EXPECT_EQ(leds.update(255, STATUS_LEVEL, MODE_LPG, AEB1050), leds_t{});
    EXPECT_EQ(leds.update(255, STATUS_LEVEL, MODE_LPG, AEB1050),
              (leds_t{true, false, false, false}));
}

TEST(LevelLeds, statusBytesOverrideTheLevel) {
    CLevelLeds leds;
    // Status 2: dark, whatever the reading.
    EXPECT_EQ(leds.update(0, 2, MODE_LPG, AEB1050), leds_t{});
    // Status 1 on petrol: all four blink together.
    const leds_t all{true, true, true, true};
    const leds_t first = leds.update(0, 1, 2, AEB1050);
    EXPECT_TRUE(first == all || first == leds_t{});
    const leds_t second = leds.update(0, 1, 2, AEB1050);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second == all || second == leds_t{});
    // Status 1 on LPG shows the level.
    EXPECT_EQ(leds.update(0, 1, MODE_LPG, AEB1050), all);
}

TEST(LevelLeds, runningLightSweepsDownAndBackUp) {
    CLevelLeds leds;
    std::vector<int> path;
    for (int i = 0; i < 8; ++i) {
        const leds_t shown = leds.update(0, 4, MODE_LPG, AEB1050);
        ASSERT_EQ(std::count(shown.begin(), shown.end(), true), 1);
        // The number of the LED that is on: 4 is the top ("1/1").
        path.push_back(
            static_cast<int>(std::find(shown.begin(), shown.end(), true) - shown.begin()) + 1);
    }
    EXPECT_EQ(path, (std::vector<int>{4, 3, 2, 1, 2, 3, 4, 3}));
}

}  // namespace
