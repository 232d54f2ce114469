/*
 * Holds the fixed value-and-name tables for the coded settings and helpers to look them up and
 * describe them, plus the injector defaults and the mapping between the petrol injection type and
 * two bits of m_engineSignalBehavior. Names are Polish and are translated only when described;
 * find reaches the lists through CODED_FIELDS by settings_t member name.
 */
#include "data/settingschoices.h"

#include "data/settingsfile.h"
#include "multilang/translate.h"

namespace {

constexpr choiceEntry_t RPM_SIGNALS[] = {
    {1, "1 cewka na 1 cylinder"},  {2, "1 cewka na 2 cylindry"},  {3, "1 cewka na 3 cylindry"},
    {4, "1 cewka na 4 cylindry"},  {5, "1 cewka na 5 cylindrów"}, {6, "1 cewka na 6 cylindrów"},
    {7, "1 cewka na 8 cylindrów"},
};
constexpr choiceEntry_t INJECTOR_TYPES[] = {
    {INJECTOR_VALTEK_3_OHM, "VALTEK 3 OHM"},
    {INJECTOR_MATRIX, "MATRIX"},
    {INJECTOR_VALTEK_1_OHM, "VALTEK 1 OHM"},
};
// Entries are kept in this order, not sorted by value, and the span returns them so.
constexpr choiceEntry_t LAMBDA_TYPES[] = {
    {1, "0 - 1 Volt"},
    {4, "0.8 - 1.6 Volt"},
    {2, "0 - 5 Volt"},
    {3, "5 - 0 Volt"},
};
constexpr choiceEntry_t PETROL_INJECTIONS[] = {
    {FULL_SEQUENCE, "Pełna sekwencja"},
    {HALF_SEQUENCE, "Półsekwencja"},
    {NON_SEQUENCE, "Niesekwencja"},
};
constexpr choiceEntry_t BUZZER_MODES[] = {
    {0, "Normalna"},
    {1, "Rozszerzona"},
};
// Only these three member names are known to find; petrol injection and buzzer mode are reached
// through their own functions.
constexpr choiceList_t CODED_FIELDS[] = {
    {"m_rpmDivider", RPM_SIGNALS},
    {"m_injectorType", INJECTOR_TYPES},
    {"m_lambdaType", LAMBDA_TYPES},
};

}  // namespace

std::span<const choiceEntry_t> CSettingsChoices::rpmSignals() {
    return RPM_SIGNALS;
}

std::span<const choiceEntry_t> CSettingsChoices::injectorTypes() {
    return INJECTOR_TYPES;
}

std::span<const choiceEntry_t> CSettingsChoices::lambdaTypes() {
    return LAMBDA_TYPES;
}

std::span<const choiceEntry_t> CSettingsChoices::petrolInjections() {
    return PETROL_INJECTIONS;
}

std::span<const choiceEntry_t> CSettingsChoices::buzzerModes() {
    return BUZZER_MODES;
}

std::span<const choiceList_t> CSettingsChoices::fields() {
    return CODED_FIELDS;
}

const choiceList_t* CSettingsChoices::find(std::string_view key) {
    for (const choiceList_t& list : CODED_FIELDS) {
        if (list.key == key) {
            return &list;
        }
    }
    return nullptr;
}

const choiceEntry_t* CSettingsChoices::entryOf(std::span<const choiceEntry_t> entries,
                                               double value) {
    for (const choiceEntry_t& entry : entries) {
        // An exact comparison of doubles: 2.5 or 1.0000001 matches no entry and gives nullptr.
        if (entry.value == value) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CSettingsChoices::describe(std::span<const choiceEntry_t> entries) {
    std::string text;
    for (const choiceEntry_t& entry : entries) {
        // Gives "1 (name), 4 (name), ..." with the names translated; an empty list gives "".
        text += (text.empty() ? "" : ", ") + formatSettingsNumber(entry.value) + " (" +
                translate(entry.polish) + ")";
    }
    return text;
}

void applyInjectorDefaults(settings_t& record) {
    switch (record.m_injectorType) {
        // These three values are also settings_t's defaults.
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
        // Only the warming impulse differs from the VALTEK 3 OHM case.
        default:  // MATRIX and any other
            record.m_pwmOffset = 4.0;
            record.m_pwm = 50.0;
            record.m_injectorWarmingImpulse = 0.8;
            break;
    }
}

petrolInjection_t petrolInjectionType(uint8_t engineSignalBehavior) {
    // TYPE1 is tested first, so a byte with both bits set reads as HALF_SEQUENCE.
    if ((engineSignalBehavior & ENGINE_SIGNAL_CONTROL_TYPE1) != 0) {
        return HALF_SEQUENCE;
    }
    if ((engineSignalBehavior & ENGINE_SIGNAL_CONTROL_TYPE2) != 0) {
        return NON_SEQUENCE;
    }
    return FULL_SEQUENCE;
}

uint8_t withPetrolInjectionType(uint8_t engineSignalBehavior, petrolInjection_t type) {
    // Other bits stay: 5 (+12 V and TYPE2) set to HALF_SEQUENCE gives 3, and FULL_SEQUENCE just
    // clears both control bits.
    uint8_t bits =
        engineSignalBehavior & ~(ENGINE_SIGNAL_CONTROL_TYPE1 | ENGINE_SIGNAL_CONTROL_TYPE2);
    if (type == HALF_SEQUENCE) {
        bits |= ENGINE_SIGNAL_CONTROL_TYPE1;
    } else if (type == NON_SEQUENCE) {
        bits |= ENGINE_SIGNAL_CONTROL_TYPE2;
    }
    return bits;
}
