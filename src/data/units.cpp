/*
 * Holds the controller's unit conversions. The tick and speed factor come from the clock and sit
 * in two atomics: setControllerClock replaces them, and readers on any thread load them. The
 * temperature table is looked up in both directions, and so is the linear pressure sensor formula.
 * The rounding and clamping helpers are what the byte conversions and time quantizing build on.
 */
#include "data/units.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

// Start at 40000 Hz: a tick of 0.025 ms and a speed factor of 4800000.
std::atomic<double> tickMs{1000.0 / CONTROLLER_CLOCK_HZ};
std::atomic<double> speedFactorValue{CONTROLLER_CLOCK_HZ * 120.0};

// Indexed by the raw byte of the controller's temperature sensors.
constexpr std::array<int, 256> TEMPERATURE_TABLE{
    209, 203, 198, 192, 187, 182, 177, 173, 168, 164, 160, 156, 152, 148, 144, 141, 138, 135, 132,
    129, 126, 123, 121, 118, 116, 114, 111, 109, 107, 106, 104, 102, 100, 99,  97,  96,  94,  93,
    92,  91,  89,  88,  87,  86,  85,  84,  83,  82,  81,  80,  79,  78,  77,  77,  76,  75,  74,
    73,  73,  72,  71,  70,  70,  69,  68,  68,  67,  66,  66,  65,  64,  64,  63,  63,  62,  61,
    61,  60,  60,  59,  59,  58,  58,  57,  57,  56,  55,  55,  54,  54,  53,  53,  53,  52,  52,
    51,  51,  50,  50,  49,  49,  48,  48,  47,  47,  47,  46,  46,  45,  45,  44,  44,  44,  43,
    43,  42,  42,  41,  41,  41,  40,  40,  39,  39,  39,  38,  38,  37,  37,  37,  36,  36,  35,
    35,  35,  34,  34,  33,  33,  33,  32,  32,  31,  31,  31,  30,  30,  30,  29,  29,  28,  28,
    28,  27,  27,  26,  26,  26,  25,  25,  24,  24,  24,  23,  23,  23,  22,  22,  21,  21,  21,
    20,  20,  19,  19,  19,  18,  18,  17,  17,  16,  16,  16,  15,  15,  14,  14,  14,  13,  13,
    12,  12,  11,  11,  10,  10,  9,   9,   9,   8,   8,   7,   7,   6,   6,   5,   5,   4,   4,
    3,   2,   2,   1,   1,   0,   0,   -1,  -2,  -2,  -3,  -3,  -4,  -5,  -5,  -6,  -7,  -7,  -8,
    -9,  -10, -10, -11, -12, -13, -14, -15, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24, -25,
    -26, -27, -29, -30, -31, -32, -33, -35, -36};

double sign(double x) {
    return x < 0 ? -1.0 : 1.0;
}

// Rounds |x| to the given power of ten and puts the sign back, so that negative values round
// like positive ones (a plain floor would turn -1.2 into -1.3).
double roundDecimals(double x, double scale) {
    // Example: round1(-1.26) works on 1.26, takes floor(13.1) = 13, and gives -1.3.
    return sign(x) * std::floor((std::fabs(x) + 0.5 / scale) * scale) / scale;
}

double clampRounded(double value, double high) {
    if (std::isnan(value)) {
        return 0;
    }
    // Rounding comes before clamping: 255.4 gives 255, 300 gives 255, -3 gives 0.
    const double r = roundHalfAway(value);
    return r < 0 ? 0 : (r > high ? high : r);
}

}  // namespace

double roundHalfAway(double x) {
    return std::trunc(x + 0.5 * sign(x));
}

double round1(double x) {
    return roundDecimals(x, 10);
}

double round2(double x) {
    return roundDecimals(x, 100);
}

double quantizeTime(double x) {
    const double tick = controllerTick();
    // At the default 0.025 ms tick, 1.01 ms is 40.4 ticks, which rounds to 40 and gives 1 ms. The
    // last rounding removes the binary noise of the multiplication.
    const double y = roundHalfAway(x / tick) * tick;
    return roundDecimals(y, 1000);
}

uint8_t toByte(double value) {
    return static_cast<uint8_t>(clampRounded(value, std::numeric_limits<uint8_t>::max()));
}

uint16_t toWord(double value) {
    return static_cast<uint16_t>(clampRounded(value, std::numeric_limits<uint16_t>::max()));
}

void setControllerClock(uint32_t clockHz) {
    // A clock of zero would divide by zero in the tick, so it is ignored.
    if (clockHz == 0) {
        return;
    }
    tickMs.store(1000.0 / clockHz);
    speedFactorValue.store(clockHz * 120.0);
}

double controllerTick() {
    return tickMs.load();
}

double speedFactor() {
    return speedFactorValue.load();
}

int temperatureOfByte(uint8_t raw) {
    return TEMPERATURE_TABLE[raw];
}

uint8_t temperatureIndex(double celsius) {
    for (size_t i = 0; i < TEMPERATURE_TABLE.size(); ++i) {
        // The table falls as the byte rises, so the first entry not above celsius is the smallest
        // such byte. Anything colder than the last entry also ends at 0.
        if (celsius >= TEMPERATURE_TABLE[i]) {
            return static_cast<uint8_t>(i);
        }
    }
    return 0;
}

double pressureOfByte(uint8_t raw) {
    // The byte becomes volts on a 5 V scale, then goes through the sensor's line. Byte 255 gives
    // (1 - 0.04) / 0.004 = 240 kPa; byte 0 gives -10 and is clamped to 0.
    const double kPa = ((raw * 5.0 / 255.0) / 5.0 - 0.04) / 0.004;
    return kPa > 0 ? kPa : 0;
}

double pressureRaw(double kPa) {
    // The inverse of pressureOfByte without its clamp: 240 kPa gives 255.
    return (0.004 * kPa + 0.04) * 5.0 / (5.0 / 255.0);
}

uint8_t pressureByte(double kPa) {
    return toByte(pressureRaw(kPa));
}
