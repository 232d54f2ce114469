#include "data/settingschoices.h"

void applyInjectorDefaults(settings_t& record) {
    switch (record.m_injectorType) {
        case INJECTOR_VALTEK_3_OHM:
            record.m_pwmOffset = 4.0;
            record.m_pwm = 50.0;
            record.m_injectorWarmingImpulse = 1.8;
            break;
        case INJECTOR_VALTEK_1_OHM:
            record.m_pwmOffset = 3.0;
            record.m_pwm = 35.0;
            record.m_injectorWarmingImpulse = 1.0;
            break;
        default:  // MATRIX and any other
            record.m_pwmOffset = 4.0;
            record.m_pwm = 50.0;
            record.m_injectorWarmingImpulse = 0.8;
            break;
    }
}

petrolInjection_t petrolInjectionType(uint8_t engineSignalBehavior) {
    if ((engineSignalBehavior & ENGINE_SIGNAL_CONTROL_TYPE1) != 0) {
        return HALF_SEQUENCE;
    }
    if ((engineSignalBehavior & ENGINE_SIGNAL_CONTROL_TYPE2) != 0) {
        return NON_SEQUENCE;
    }
    return FULL_SEQUENCE;
}

uint8_t withPetrolInjectionType(uint8_t engineSignalBehavior, petrolInjection_t type) {
    uint8_t bits =
        engineSignalBehavior & ~(ENGINE_SIGNAL_CONTROL_TYPE1 | ENGINE_SIGNAL_CONTROL_TYPE2);
    if (type == HALF_SEQUENCE) {
        bits |= ENGINE_SIGNAL_CONTROL_TYPE1;
    } else if (type == NON_SEQUENCE) {
        bits |= ENGINE_SIGNAL_CONTROL_TYPE2;
    }
    return bits;
}
