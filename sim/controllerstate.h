// Everything the simulated LPG controller holds: settings, setup times, identity, flags,
// mounting data, counters, level-sensor block, injector mask, error bytes, EEPROM, the fuel it
// runs on and what it answers to the presence test. Blocks are kept as the controller stores
// them, multi-byte fields in host order (the frame codec turns them big-endian on the line).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/settings.h"
#include "proto/frameproto.h"

struct controllerState_t {
    static constexpr size_t EEPROM_SIZE = 2048;
    static constexpr size_t EEPROM_DATA_LENGTH = 16;
    static constexpr uint8_t MODE_PETROL = 2;
    static constexpr uint8_t MODE_LPG = 3;
    // The status byte of the samples tells which fuel selection was asked for last.
    static constexpr uint8_t SELECT_AUTO = 1;
    static constexpr uint8_t SELECT_PETROL = 2;
    static constexpr uint8_t SELECT_LPG = 3;

    controllerState_t();

    // Settings frame (20 bytes): the factory record; the word at bytes 0-1 in host order.
    std::array<uint8_t, SETTINGS_LENGTH> settings{};
    // Setup times: each entry + 100; 100 is no correction.
    std::array<uint8_t, TABLE_LENGTH> setupTable{};

    // Identity.
    uint16_t prodDay = 780;  // 21/05/2006, in days since 1 April 2004
    uint16_t version = 0x0103;
    uint8_t injCount = 4;
    std::string serial = "SIM000001";  // enciphered when sent, at most 16 bytes

    uint32_t flags1 = 3;  // injector over-current detection and buzzer offered
    uint32_t flags2 = 0;
    uint32_t clock = 40000;

    // Mounting data (38 bytes): date word (host order) and three zero-terminated texts.
    std::array<uint8_t, MOUNT_DATA_LENGTH> mountData{};

    // Usage counters, 0.5 s units.
    uint32_t gasCounter = 1330;
    uint32_t lpgCounter = 46145;

    // LPG level sensor block as stored: bytes 0-3 inverted when byte 4 is 1.
    std::array<uint8_t, FUEL_SENSOR_LENGTH> fuelSensor{};
    // Bit n: LPG injector n + 1 switched on.
    uint8_t injectorMask = 0x0F;
    std::array<uint8_t, ERRORS_LENGTH> errors{};
    std::vector<uint8_t> eeprom;

    uint8_t fuelMode = MODE_PETROL;
    uint8_t selection = SELECT_PETROL;
    // Last measured reducer temperature, as a temperature-table index (61: 70 °C).
    uint8_t reducerTempr = 61;
    // 85 marks a controller that serves diagnostic samples.
    uint16_t presenceWord = 85;

    // Takes over everything a settings record holds: settings, setup times, identity, flags,
    // counters and mounting data. The LPG injectors of all its channels are switched on; a
    // clock of 0 (a record never read from a controller) keeps the present one.
    void loadRecord(const settings_t& record);

    // The injector mask with the LPG injectors of that many channels switched on.
    static uint8_t maskOfChannels(unsigned channels);

    bool holdsErrors() const;
    // Warm enough for LPG: the reducer is at or above the switch temperature (the table falls,
    // so a smaller index is warmer).
    bool isWarm() const;
    // The LPG correction word the controller applies to a petrol time of the given injection
    // channel: main correction plus the setup-times percentage for that time; 0 on petrol or
    // with the channel's injector off. Negative corrections are sent as 65535 + value.
    uint16_t correctionFor(size_t channel, uint16_t petrolTicks) const;
};
