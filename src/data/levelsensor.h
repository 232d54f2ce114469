// The LPG level sensor's four thresholds T1..T4 as the workshop sees them: the check that they
// form a scale, the preset sensor types and the type their values name, their order in the
// controller's block (T4, T3, T2, T1), and the LEDs of the driver's switch that a reading
// lights. Shared by the level sensor page and the command-line tool.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "proto/frameproto.h"

using levelThresholds_t = std::array<uint8_t, 4>;

struct levelPreset_t {
    const char* name;  // Polish; shown through translate
    levelThresholds_t thresholds;
};

class CLevelSensor {
  public:
    // The name of thresholds typed by hand; it follows the presets in the list of types.
    static constexpr const char* OTHER_TYPE = "Inny";
    // A reading at or beyond T1: only the lowest LED, blinking.
    static constexpr int RESERVE = 0;

    // The preset sensor types in the order of the list of types.
    static std::span<const levelPreset_t> presets();

    // Strictly rising or strictly falling.
    static bool isValid(const levelThresholds_t& thresholds);
    // A falling scale (T4 < T1): the reading drops as the tank fills.
    static bool isFalling(const levelThresholds_t& thresholds);
    // The translated name of the preset with exactly these values, or of "Inny".
    static std::string typeName(const levelThresholds_t& thresholds);
    static levelThresholds_t fromBlock(const fuelSensorBlock_t& block);
    // The block to write; the device sets the scale flag itself.
    static fuelSensorBlock_t toBlock(const levelThresholds_t& thresholds);
    // The block as the controller stores it: rising thresholds inverted, flagged by byte 4; and
    // back.
    static fuelSensorBlock_t toStored(const fuelSensorBlock_t& block);
    static fuelSensorBlock_t fromStored(const fuelSensorBlock_t& stored);

    // How many LEDs, from the lowest up, a raw reading lights (1 to 4), or RESERVE.
    static int litLeds(int reading, const levelThresholds_t& thresholds);
};
