// The settings record (MSG_TYPE_SETUP, 20 bytes) and the setup times table (MSG_TYPE_TABLE,
// 20 bytes) in controller units, both ways. Payload words are in host order: the frame exchange
// converts the big-endian fields before and after. Reading fills only the fields the payload
// carries; values out of a byte's or word's range are clamped, never wrapped.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "data/settings.h"
#include "proto/frameproto.h"

void settingsFromFrame(std::span<const uint8_t, SETTINGS_LENGTH> payload, settings_t& record);
std::array<uint8_t, SETTINGS_LENGTH> settingsToFrame(const settings_t& record);

// Byte i carries entry i + 100, so the entries range from -100 to 155.
void setupTimesFromFrame(std::span<const uint8_t, TABLE_LENGTH> payload, settings_t& record);
std::array<uint8_t, TABLE_LENGTH> setupTimesToFrame(const settings_t& record);
