// The LPG level sensor's four thresholds T1..T4 as the workshop sees them: the check that they
// form a scale, the sensor type their values name, and their order in the controller's block
// (T4, T3, T2, T1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/lpgdevice.h"

using levelThresholds_t = std::array<uint8_t, 4>;

class CLevelSensor {
  public:
    // Strictly rising or strictly falling.
    static bool isValid(const levelThresholds_t& thresholds);
    // The translated name of the preset with exactly these values, or of "Inny".
    static std::string typeName(const levelThresholds_t& thresholds);
    static levelThresholds_t fromBlock(const CLPGDevice::fuelSensorBlock_t& block);
    // The block to write; the device sets the scale flag itself.
    static CLPGDevice::fuelSensorBlock_t toBlock(const levelThresholds_t& thresholds);
};
