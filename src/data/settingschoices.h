// The rules behind the settings that are chosen from a list: the entries of each list with what
// they stand for, the LPG injector types with the values each brings along, and the petrol
// injection control type kept in two bits. One source for the configuration page, the
// differences and orven-cli, so that a value no entry stands for is known as such everywhere.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/settings.h"

// Codes of m_injectorType.
inline constexpr uint8_t INJECTOR_VALTEK_3_OHM = 1;
inline constexpr uint8_t INJECTOR_MATRIX = 4;
inline constexpr uint8_t INJECTOR_VALTEK_1_OHM = 9;

// Petrol injection control types.
enum petrolInjection_t : int { FULL_SEQUENCE = 0, HALF_SEQUENCE = 1, NON_SEQUENCE = 2 };

// The PWM offset, PWM duty and warming impulse that the record's injector type brings with it.
void applyInjectorDefaults(settings_t& record);

// The control type that the bits of m_engineSignalBehavior select; bit 2 wins over bit 4.
petrolInjection_t petrolInjectionType(uint8_t engineSignalBehavior);
// The bits with the control type set and every other bit kept.
uint8_t withPetrolInjectionType(uint8_t engineSignalBehavior, petrolInjection_t type);

// One entry of a list: the value stored and the Polish name of what it stands for (translated
// where it is shown).
struct choiceEntry_t {
    double value;
    const char* polish;
};

// A settings field whose value is a code chosen from a list: any value that no entry stands for
// is no setting of the controller.
struct choiceList_t {
    std::string_view key;  // the settings-file key
    std::span<const choiceEntry_t> entries;
};

class CSettingsChoices {
  public:
    // The lists in the configuration page's order of entries.
    static std::span<const choiceEntry_t> rpmSignals();
    static std::span<const choiceEntry_t> injectorTypes();
    static std::span<const choiceEntry_t> lambdaTypes();
    // Lists kept in bits of a field rather than in a field of their own.
    static std::span<const choiceEntry_t> petrolInjections();
    static std::span<const choiceEntry_t> buzzerModes();

    // The fields whose whole value is a code from a list (m_rpmDivider, m_injectorType,
    // m_lambdaType).
    static std::span<const choiceList_t> fields();
    // nullptr for a field that is no coded list.
    static const choiceList_t* find(std::string_view key);
    // The entry that stands for value; nullptr when none does.
    static const choiceEntry_t* entryOf(std::span<const choiceEntry_t> entries, double value);
    // Every entry as "value (meaning)", separated by commas, in the current language.
    static std::string describe(std::span<const choiceEntry_t> entries);
};
