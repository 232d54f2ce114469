/*
 * Holds the preset threshold tables and static helpers that validate, name, reorder and encode the
 * four level-sensor thresholds, and that map a reading to lit LEDs. fromBlock and toBlock swap
 * between T1..T4 order and the block's T4..T1 order; toStored and fromStored add and remove the
 * byte-4 inversion.
 */
#include "data/levelsensor.h"

#include "multilang/translate.h"

namespace {

constexpr levelPreset_t PRESETS[] = {
    {"AEB1050", {255, 253, 249, 241}},
    {"90 ohm", {103, 106, 112, 119}},
    {"LOVATO MV305 DX", {255, 253, 250, 247}},
    {"Czujnik rezerwy", {241, 249, 253, 254}},
};

}  // namespace

std::span<const levelPreset_t> CLevelSensor::presets() {
    return PRESETS;
}

bool CLevelSensor::isValid(const levelThresholds_t& t) {
    const bool rising = t[0] < t[1] && t[1] < t[2] && t[2] < t[3];
    const bool falling = t[0] > t[1] && t[1] > t[2] && t[2] > t[3];
    return rising || falling;
}

bool CLevelSensor::isFalling(const levelThresholds_t& t) {
    // Only the two ends are compared, so the answer is meaningful once isValid holds.
    return t[3] < t[0];
}

std::string CLevelSensor::typeName(const levelThresholds_t& thresholds) {
    for (const levelPreset_t& preset : PRESETS) {
        if (preset.thresholds == thresholds) {
            return translate(preset.name);
        }
    }
    return translate(OTHER_TYPE);
}

levelThresholds_t CLevelSensor::fromBlock(const fuelSensorBlock_t& block) {
    return {block[3], block[2], block[1], block[0]};
}

fuelSensorBlock_t CLevelSensor::toBlock(const levelThresholds_t& t) {
    return {t[3], t[2], t[1], t[0], 0, 0};
}

fuelSensorBlock_t CLevelSensor::toStored(const fuelSensorBlock_t& block) {
    fuelSensorBlock_t stored = block;
    // Byte 4 is 1 when block[0] (T4) is not above block[3] (T1); AEB1050's block {241, 249, 253,
    // 255} then becomes {14, 6, 2, 0}.
    stored[4] = block[0] <= block[3] ? 1 : 0;
    if (stored[4] == 1) {
        for (size_t i = 0; i < 4; ++i) {
            stored[i] = static_cast<uint8_t>(255 - block[i]);
        }
    }
    return stored;
}

fuelSensorBlock_t CLevelSensor::fromStored(const fuelSensorBlock_t& stored) {
    fuelSensorBlock_t block = stored;
    if (block[4] == 1) {
        for (size_t i = 0; i < 4; ++i) {
            block[i] = static_cast<uint8_t>(255 - block[i]);
        }
    }
    return block;
}

int CLevelSensor::litLeds(int reading, const levelThresholds_t& t) {
    const bool falling = isFalling(t);
    // T4 first: the threshold nearest a full tank.
    for (int leds = 4; leds >= 1; --leds) {
        const int threshold = t[static_cast<size_t>(leds - 1)];
        // With the 90 ohm preset a reading of 110 passes only T2 (106) and lights 2 LEDs; with
        // AEB1050 a reading of 255 passes none and gives RESERVE.
        if (falling ? reading < threshold : reading > threshold) {
            return leds;
        }
    }
    return RESERVE;
}
