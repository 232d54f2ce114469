/*
 * Checks two helpers for settings choices: applyInjectorDefaults, which sets the PWM offset, duty
 * and warming impulse from the injector type, and the pair that reads and writes the petrol
 * injection type kept in bits 0x02 and 0x04 of a flag byte.
 */
#include "data/settingschoices.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(SettingsChoices, injectorTypeBringsItsPwmOffsetDutyAndWarmingImpulse) {
    // type, offset, duty, warming impulse
    const std::tuple<uint8_t, double, double, double> cases[] = {
        {INJECTOR_VALTEK_3_OHM, 4.0, 50.0, 1.8},
        {INJECTOR_VALTEK_1_OHM, 3.0, 35.0, 1.0},
        {INJECTOR_MATRIX, 4.0, 50.0, 0.8},
        {7, 4.0, 50.0, 0.8},
    };
    // Type 7 names no injector here and gets the same values as the matrix injector.
    for (const auto& [type, offset, duty, impulse] : cases) {
        settings_t record;
        record.m_injectorType = type;
        // Presetting to 99 makes any field the function leaves alone fail its comparison.
        record.m_pwmOffset = record.m_pwm = record.m_injectorWarmingImpulse = 99;
        applyInjectorDefaults(record);
        EXPECT_EQ(record.m_pwmOffset, offset) << int(type);
        EXPECT_EQ(record.m_pwm, duty) << int(type);
        EXPECT_EQ(record.m_injectorWarmingImpulse, impulse) << int(type);
        EXPECT_EQ(record.m_injectorType, type);
    }
}

TEST(SettingsChoices, petrolInjectionTypeLivesInTwoBitsWhereTwoWinsOverFour) {
    EXPECT_EQ(petrolInjectionType(0x00), FULL_SEQUENCE);
    EXPECT_EQ(petrolInjectionType(0x02), HALF_SEQUENCE);
    EXPECT_EQ(petrolInjectionType(0x04), NON_SEQUENCE);
    // 0x06 has both bits and reads as half sequence, so 0x02 outranks 0x04; 0xF9 has neither bit.
    EXPECT_EQ(petrolInjectionType(0x06), HALF_SEQUENCE);
    EXPECT_EQ(petrolInjectionType(0xF9), FULL_SEQUENCE);

    // Setting a type keeps the +12 V bit and every bit the record does not know.
    EXPECT_EQ(withPetrolInjectionType(0xFF, FULL_SEQUENCE), 0xF9);
    // Both type bits are cleared before one is set: 0x05 drops 0x04 and gains 0x02, giving 0x03.
    EXPECT_EQ(withPetrolInjectionType(0x05, HALF_SEQUENCE), 0x03);
    EXPECT_EQ(withPetrolInjectionType(0x03, NON_SEQUENCE), 0x05);
}
