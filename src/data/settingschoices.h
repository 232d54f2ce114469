// The rules behind the settings that are chosen from a list: the LPG injector types with the
// values each brings along, and the petrol injection control type kept in two bits.
#pragma once

#include <cstdint>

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
