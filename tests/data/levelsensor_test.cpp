/*
 * CLevelSensor accepts a scale of four thresholds only when they strictly rise or strictly fall.
 * It keeps a fixed list of named presets. It turns a sensor reading into a count of lit LEDs, or
 * into RESERVE.
 */
#include "data/levelsensor.h"

#include <gtest/gtest.h>

namespace {

// A falling scale and a rising one, used by the cases below.
constexpr levelThresholds_t AEB1050{255, 253, 249, 241};
constexpr levelThresholds_t OHM90{103, 106, 112, 119};

TEST(LevelSensor, scaleMustRiseOrFallStrictly) {
    struct scaleCase_t {
        levelThresholds_t thresholds;
        bool valid;
    } cases[] = {
        {AEB1050, true},           {OHM90, true},
        {{10, 10, 20, 30}, false},  // equal first neighbours
        {{10, 20, 20, 30}, false}, {{30, 20, 10, 10}, false},
        {{10, 30, 20, 40}, false}, {{0, 1, 2, 255}, true},
        {{7, 7, 7, 7}, false},
    };
    for (const auto& c : cases) {
        const auto& t = c.thresholds;
        EXPECT_EQ(CLevelSensor::isValid(t), c.valid)
            << int{t[0]} << " " << int{t[1]} << " " << int{t[2]} << " " << int{t[3]};
    }
}

TEST(LevelSensor, presetsComeInTheOrderOfTheListAndNameTheirValues) {
    const auto presets = CLevelSensor::presets();
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_STREQ(presets[0].name, "AEB1050");
    EXPECT_STREQ(presets[1].name, "90 ohm");
    EXPECT_STREQ(presets[2].name, "LOVATO MV305 DX");
    EXPECT_STREQ(presets[3].name, "Czujnik rezerwy");
    for (const auto& preset : presets) {
        EXPECT_TRUE(CLevelSensor::isValid(preset.thresholds)) << preset.name;
    }
    EXPECT_EQ(CLevelSensor::typeName(presets[2].thresholds), "LOVATO MV305 DX");
}

// A reading equal to a threshold does not pass it. On the falling scale, 241 lights 3 and only
// readings below 241 light 4, while 255 is reserve. On the rising scale, 119 lights 3, 120 lights
// 4, and 103 or lower is reserve.
TEST(LevelSensor, readingLightsLedsFromTheLowestUp) {
    struct levelCase_t {
        levelThresholds_t thresholds;
        int reading;
        int lit;
    } cases[] = {
        // Falling scale: a low reading is a full tank.
        {AEB1050, 0, 4},
        {AEB1050, 240, 4},
        {AEB1050, 241, 3},
        {AEB1050, 249, 2},
        {AEB1050, 253, 1},
        {AEB1050, 254, 1},
        {AEB1050, 255, CLevelSensor::RESERVE},
        // Rising scale.
        {OHM90, 120, 4},
        {OHM90, 119, 3},
        {OHM90, 107, 2},
        {OHM90, 104, 1},
        {OHM90, 103, CLevelSensor::RESERVE},
        {OHM90, 0, CLevelSensor::RESERVE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLevelSensor::litLeds(c.reading, c.thresholds), c.lit) << c.reading;
    }
}

}  // namespace
