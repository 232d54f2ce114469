/*
 * Reads level-sensor thresholds in T1..T4 order from the controller's block and writes them back,
 * checks that they form a scale, and names the preset they match.
 */
#include "cli/levelsensor.h"

#include "multilang/translate.h"

namespace {

struct preset_t {
    const char* name;
    levelThresholds_t thresholds;
};

// In the order in which the level sensor page recognises them.
constexpr preset_t PRESETS[] = {
    {"AEB1050", {255, 253, 249, 241}},
    {"LOVATO MV305 DX", {255, 253, 250, 247}},
    {"Czujnik rezerwy", {241, 249, 253, 254}},
    {"90 ohm", {103, 106, 112, 119}},
};

}  // namespace

bool CLevelSensor::isValid(const levelThresholds_t& t) {
    // Strict comparisons: equal neighbours, as in {255, 253, 253, 241}, are neither rising nor
    // falling.
    const bool rising = t[0] < t[1] && t[1] < t[2] && t[2] < t[3];
    const bool falling = t[0] > t[1] && t[1] > t[2] && t[2] > t[3];
    return rising || falling;
}

std::string CLevelSensor::typeName(const levelThresholds_t& thresholds) {
    // The first preset in table order whose four values all match gives the name.
    for (const preset_t& preset : PRESETS) {
        if (preset.thresholds == thresholds) {
            return translate(preset.name);
        }
    }
    return translate("Inny");
}

levelThresholds_t CLevelSensor::fromBlock(const CLPGDevice::fuelSensorBlock_t& block) {
    // The block stores T4 first, so block[3] is T1.
    return {block[3], block[2], block[1], block[0]};
}

CLPGDevice::fuelSensorBlock_t CLevelSensor::toBlock(const levelThresholds_t& t) {
    // The two trailing bytes are written as zero.
    return {t[3], t[2], t[1], t[0], 0, 0};
}
