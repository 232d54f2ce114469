/*
 * Tests the unit helpers: rounding that sends halves away from zero, clamping to byte and word
 * ranges, the controller clock behind the time tick and speed factor, the temperature table, and
 * the pressure conversions. The clock is process-wide state read from other threads, so tests that
 * change it set it back to CONTROLLER_CLOCK_HZ before they end.
 */
#include "data/units.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// One row of the rounding table: the function under test, its name for the failure message, the
// input and the expected result.
struct roundCase_t {
    double (*round)(double);
    const char* name;
    double in;
    double out;
};

TEST(Rounding, halvesGoAwayFromZeroOnBothSides) {
    // quantizeTime rounds to whole 0.025 ms ticks. 1.013 is 40.52 ticks, so 41 ticks or 1.025.
    // -0.0125 is half a tick, so it goes away from zero to -0.025.
    const roundCase_t cases[] = {
        {roundHalfAway, "roundHalfAway", 2.5, 3},
        {roundHalfAway, "roundHalfAway", -2.5, -3},
        {roundHalfAway, "roundHalfAway", 2.49, 2},
        {roundHalfAway, "roundHalfAway", -2.49, -2},
        {roundHalfAway, "roundHalfAway", 0, 0},
        {round1, "round1", 0.8, 0.8},
        {round1, "round1", 1.25, 1.3},
        {round1, "round1", 1.24, 1.2},
        {round1, "round1", -1.25, -1.3},
        {round1, "round1", -1.2, -1.2},
        {round1, "round1", -1.24, -1.2},
        {round1, "round1", 9.0588, 9.1},
        {round2, "round2", 1.15, 1.15},
        {round2, "round2", 0.125, 0.13},
        {round2, "round2", -0.125, -0.13},
        {round2, "round2", -0.12, -0.12},
        {quantizeTime, "quantizeTime", 1.0, 1.0},
        {quantizeTime, "quantizeTime", 1.01, 1.0},
        {quantizeTime, "quantizeTime", 1.013, 1.025},
        {quantizeTime, "quantizeTime", 0.1, 0.1},
        {quantizeTime, "quantizeTime", -0.025, -0.025},
        {quantizeTime, "quantizeTime", -0.0125, -0.025},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.round(c.in), c.out) << c.name << "(" << c.in << ")";
    }
}

TEST(Rounding, toByteAndToWordClampInsteadOfWrapping) {
    EXPECT_EQ(toByte(254.5), 255);
    EXPECT_EQ(toByte(300), 255);
    EXPECT_EQ(toByte(-3), 0);
    // NaN goes to 0 and positive infinity to the top value, instead of wrapping.
    EXPECT_EQ(toByte(0.0 / 0.0), 0);
    EXPECT_EQ(toWord(65535.4), 65535);
    EXPECT_EQ(toWord(70000), 65535);
    EXPECT_EQ(toWord(1.0 / 0.0), 65535);
    EXPECT_EQ(toWord(-1), 0);
}

TEST(ControllerClock, startsAt40000HzAndFollowsTheClockSet) {
    // At 40000 Hz one tick is 1000 / 40000 = 0.025 ms, and the speed factor is 120 times the
    // clock, 4800000.
    EXPECT_DOUBLE_EQ(controllerTick(), 0.025);
    EXPECT_DOUBLE_EQ(speedFactor(), 4800000);
    setControllerClock(20000);
    EXPECT_DOUBLE_EQ(controllerTick(), 0.05);
    EXPECT_DOUBLE_EQ(speedFactor(), 2400000);
    setControllerClock(0);  // ignored: no division by zero
    EXPECT_DOUBLE_EQ(controllerTick(), 0.05);
    setControllerClock(CONTROLLER_CLOCK_HZ);
    EXPECT_DOUBLE_EQ(controllerTick(), 0.025);
    EXPECT_DOUBLE_EQ(speedFactor(), 4800000);
}

// The diagnostic reader reads the units while the window thread sets them.
TEST(ControllerClock, readerThreadSeesOnlyWholeValues) {
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // The reader counts any value that is neither clock's tick, which is what a half-written
    // double would show.
    std::thread reader([&] {
        while (!stop.load()) {
            const double t = controllerTick();
            if (t != 0.025 && t != 0.05) {
                ++torn;
            }
        }
    });
    for (int i = 0; i < 20000; ++i) {
        setControllerClock(i % 2 ? 20000 : 40000);
    }
    stop = true;
    reader.join();
    // Restored before the check, so a failure does not leave the clock at 20000 Hz (the last odd
    // iteration) for later tests.
    setControllerClock(CONTROLLER_CLOCK_HZ);
    EXPECT_EQ(torn.load(), 0);
}

TEST(TemperatureTable, endsAndListedEntries) {
    const std::pair<int, int> entries[] = {{0, 209}, {1, 203}, {36, 94}, {132, 35},
                                           {200, 8}, {213, 1}, {214, 0}, {255, -36}};
    for (const auto& [index, celsius] : entries) {
        EXPECT_EQ(temperatureOfByte(static_cast<uint8_t>(index)), celsius) << index;
    }
    // Higher bytes give equal or lower temperatures across the whole table.
    for (int i = 1; i < 256; ++i) {
        EXPECT_LE(temperatureOfByte(static_cast<uint8_t>(i)),
                  temperatureOfByte(static_cast<uint8_t>(i - 1)));
    }
}

TEST(TemperatureTable, indexIsTheFirstEntryNotAboveTheTemperature) {
    // 95 gives 36 because entry 36 (94) is the first not above it. 500 gives 0 since entry 0 (209)
    // is already not above it. -37 is below every entry and also gives 0.
    const std::pair<double, int> cases[] = {{35, 132},  {95, 36}, {94, 36}, {209, 0},   {500, 0},
                                            {-36, 255}, {-37, 0}, {70, 61}, {34.5, 135}};
    for (const auto& [celsius, index] : cases) {
        EXPECT_EQ(temperatureIndex(celsius), index) << celsius;
    }
}

TEST(Pressure, bytesToKpaAndBack) {
    EXPECT_DOUBLE_EQ(pressureOfByte(0), 0);  // negative result clamped
    // Bytes 0 and 10 both give 0 kPa, the negative result for 0 being clamped.
    EXPECT_DOUBLE_EQ(pressureOfByte(10), 0);
    EXPECT_NEAR(pressureOfByte(51), 40, 1e-9);
    EXPECT_NEAR(pressureOfByte(112), 99.8039, 1e-4);
    EXPECT_NEAR(pressureRaw(101), 113.22, 1e-9);
    // pressureByte inverts pressureOfByte at 40 and 100 kPa and clamps out-of-range pressures to 0
    // and 255.
    EXPECT_EQ(pressureByte(40), 51);
    EXPECT_EQ(pressureByte(100), 112);
    EXPECT_EQ(pressureByte(60), 71);
    EXPECT_EQ(pressureByte(1000), 255);
    EXPECT_EQ(pressureByte(-50), 0);
}

}  // namespace
