// The controller's identity and bookkeeping payloads, converted into devInfo_t and back:
// identity block (MSG_TYPE_DEVINFO), flags and clock (MSG_TYPE_FLAGS), mounting data
// (MSG_TYPE_MOUNT_DATA) and usage counters (MSG_TYPE_STATISTIC). Payload words are in host
// order. Texts travel as Windows-1250 and are UTF-8 in the record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/settings.h"
#include "proto/frameproto.h"

// Where the enciphered serial number lies in the identity block.
inline constexpr size_t DEVINFO_SERIAL_OFFSET = 6;
inline constexpr size_t DEVINFO_SERIAL_LENGTH = 16;

// Version (40000 taken off a word above 40000), injector count, production date, and the serial
// number from its already deciphered bytes, up to the first zero byte.
void devInfoFromFrame(std::span<const uint8_t, DEVINFO_LENGTH> payload,
                      std::span<const uint8_t, DEVINFO_SERIAL_LENGTH> decipheredSerial,
                      devInfo_t& info);

// The three words as the controller sends them; the caller replaces the clock with
// CONTROLLER_CLOCK_HZ and sets the units from it.
devFlags_t flagsFromFrame(std::span<const uint8_t, FLAGS_LENGTH> payload);

devStatistic_t statisticFromFrame(std::span<const uint8_t, STATISTIC_LENGTH> payload);

// Limits of the mounting texts in characters (one byte each on the wire).
inline constexpr size_t MOUNT_SERVICE_MAX_CHARS = 23;
inline constexpr size_t MOUNT_INJ_SIZE_MAX_CHARS = 5;
inline constexpr size_t MOUNT_ENGINE_MAX_CHARS = 5;

// Mounting date (day 0 is no date, the empty text), workshop, injector size, engine capacity.
void mountDataFromFrame(std::span<const uint8_t, MOUNT_DATA_LENGTH> payload, devInfo_t& info);
std::array<uint8_t, MOUNT_DATA_LENGTH> mountDataToFrame(const devInfo_t& info);
