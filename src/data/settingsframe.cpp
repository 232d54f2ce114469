/*
 * Converts between the settings record and the two controller payloads. settingsFromFrame scales
 * each byte or word into record units and writes only the fields the payload carries;
 * settingsToFrame does the reverse through toByte and toWord. The setup-times table is a plain
 * byte list offset by SETUP_TIME_OFFSET. Several fields go through rounding, so a byte read and
 * written back need not come out the same.
 */
#include "data/settingsframe.h"

#include "data/units.h"

namespace {

// Offsets inside the settings payload.
enum settingsByte_t : size_t {
    SB_SWITCH_RPM = 0,  // 16-bit engine period
    SB_RPM_DIVIDER = 2,
    SB_SWITCH_TEMPR = 3,
    SB_SWITCH_DELAY = 4,
    SB_MAIN_CORR = 5,
    SB_PRESSURE_REF = 6,
    SB_PRESSURE_GAIN = 7,
    SB_SWITCH_PRESSURE = 8,
    SB_PRESS_AVERAGE = 9,
    SB_INJECTOR_TYPE = 10,
    SB_MIN_LPG_TIME = 11,
    SB_WARMING_IMPULSE = 12,
    SB_PWM_OFFSET = 13,
    SB_PWM = 14,
    SB_MAX_TEMPR_INSIDE = 15,
    SB_MIN_VCC = 16,
    SB_ENGINE_SIGNAL = 17,
    SB_BEHAVIOR_FLAGS = 18,
    SB_LAMBDA_TYPE = 19,
};

constexpr int SETUP_TIME_OFFSET = 100;

// Supply voltage: an 8-bit converter with a 5 V reference behind a divider of 6. The
// operations keep the controller's own order, which decides the last bit before rounding.
double supplyVolts(uint8_t raw) {
    // For example, raw 51 gives 51 * 5 / 255 = 1.0, times 6 is 6.0 V; raw 255 gives 30.0 V.
    return raw * 5.0 / 255.0 * 6.0;
}
double supplyByte(double volts) {
    // The inverse of supplyVolts, left unrounded for toByte. For example, 12.0 V gives 12 / 6 = 2,
    // divided by 5 / 255 is 102.
    return (volts / 6.0) / (5.0 / 255.0);
}

// Any other period is divided into speedFactor and rounded half away from zero, so a longer period
// means a lower speed.
double rpmOfPeriod(uint16_t period) {
    // A period of 0 is no engine speed at all rather than an infinite one.
    return period == 0 ? 0 : roundHalfAway(speedFactor() / period);
}

// The byte counts controller ticks; tickByte below divides by the tick again and rounds half away
// from zero before toByte.
double tickTime(uint8_t raw) {
    return round1(raw * controllerTick());
}

uint8_t tickByte(double ms) {
    return toByte(roundHalfAway(ms / controllerTick()));
}

}  // namespace

void settingsFromFrame(std::span<const uint8_t, SETTINGS_LENGTH> p, settings_t& s) {
    s.m_switchRPM = rpmOfPeriod(getWord(&p[SB_SWITCH_RPM]));
    s.m_rpmDivider = p[SB_RPM_DIVIDER];
    s.m_switchTempr = temperatureOfByte(p[SB_SWITCH_TEMPR]);
    // This is integer division on the byte, so an odd byte loses its half. For example, 7 reads as
    // 3 and is written back as 6.
    s.m_switchDelay = p[SB_SWITCH_DELAY] / 2;
    s.m_mainCorr = quantizeTime(p[SB_MAIN_CORR] * controllerTick());
    s.m_pressureRef = roundHalfAway(pressureOfByte(p[SB_PRESSURE_REF]));
    // For example, byte 25 reads as 2.5, and settingsToFrame multiplies by 10 to give 25 again.
    s.m_pressureGain = p[SB_PRESSURE_GAIN] / 10.0;
    s.m_switchPressure = roundHalfAway(pressureOfByte(p[SB_SWITCH_PRESSURE]));
    s.m_pressAverageCount = round1(p[SB_PRESS_AVERAGE] * 0.1);
    s.m_injectorType = p[SB_INJECTOR_TYPE];
    s.m_minLPGTime = tickTime(p[SB_MIN_LPG_TIME]);
    s.m_injectorWarmingImpulse = tickTime(p[SB_WARMING_IMPULSE]);
    s.m_pwmOffset = tickTime(p[SB_PWM_OFFSET]);
    // The byte is a share of 255 shown as a percentage. For example, 128 gives 50.196, which
    // rounds to 50, and 255 gives 100.
    s.m_pwm = roundHalfAway(p[SB_PWM] * 100.0 / 255.0);
    s.m_maxTemprInside = temperatureOfByte(p[SB_MAX_TEMPR_INSIDE]);
    s.m_minVCC = round1(supplyVolts(p[SB_MIN_VCC]));
    s.m_engineSignalBehavior = p[SB_ENGINE_SIGNAL];
    s.m_behaviorFlags = p[SB_BEHAVIOR_FLAGS];
    s.m_lambdaType = p[SB_LAMBDA_TYPE];
}

// The array starts zeroed, and every field is then set from the record.
std::array<uint8_t, SETTINGS_LENGTH> settingsToFrame(const settings_t& s) {
    std::array<uint8_t, SETTINGS_LENGTH> p{};
    // The period is speedFactor divided by the record's speed, the inverse of rpmOfPeriod.
    setWord(&p[SB_SWITCH_RPM], toWord(speedFactor() / s.m_switchRPM));
    p[SB_RPM_DIVIDER] = s.m_rpmDivider;
    p[SB_SWITCH_TEMPR] = temperatureIndex(s.m_switchTempr);
    p[SB_SWITCH_DELAY] = toByte(s.m_switchDelay * 2);
    // The record's time is divided back into ticks, and round1 is applied before toByte.
    p[SB_MAIN_CORR] = toByte(round1(s.m_mainCorr / controllerTick()));
    p[SB_PRESSURE_REF] = pressureByte(s.m_pressureRef);
    p[SB_PRESSURE_GAIN] = toByte(s.m_pressureGain * 10);
    p[SB_SWITCH_PRESSURE] = pressureByte(s.m_switchPressure);
    p[SB_PRESS_AVERAGE] = toByte(s.m_pressAverageCount * 10);
    p[SB_INJECTOR_TYPE] = s.m_injectorType;
    p[SB_MIN_LPG_TIME] = tickByte(s.m_minLPGTime);
    p[SB_WARMING_IMPULSE] = tickByte(s.m_injectorWarmingImpulse);
    p[SB_PWM_OFFSET] = tickByte(s.m_pwmOffset);
    // The percentage is turned back into a share of 255 and handed unrounded to toByte.
    p[SB_PWM] = toByte(s.m_pwm * 255.0 / 100.0);
    p[SB_MAX_TEMPR_INSIDE] = temperatureIndex(s.m_maxTemprInside);
    p[SB_MIN_VCC] = toByte(supplyByte(s.m_minVCC));
    p[SB_ENGINE_SIGNAL] = s.m_engineSignalBehavior;
    p[SB_BEHAVIOR_FLAGS] = s.m_behaviorFlags;
    p[SB_LAMBDA_TYPE] = s.m_lambdaType;
    return p;
}

// Only the first SETUP_TIMES_COUNT bytes are read. The byte is promoted to int before the
// subtraction, so byte 0 gives -100, byte 100 gives 0 and byte 255 gives 155.
void setupTimesFromFrame(std::span<const uint8_t, TABLE_LENGTH> p, settings_t& s) {
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        s.m_setupTimes[i] = p[i] - SETUP_TIME_OFFSET;
    }
}

// Bytes past SETUP_TIMES_COUNT stay zero.
std::array<uint8_t, TABLE_LENGTH> setupTimesToFrame(const settings_t& s) {
    std::array<uint8_t, TABLE_LENGTH> p{};
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        // For example, an entry of -5 goes out as byte 95.
        p[i] = toByte(s.m_setupTimes[i] + SETUP_TIME_OFFSET);
    }
    return p;
}
