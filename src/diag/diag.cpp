/*
 * Turns raw diagnostic fields into physical values, using the controller tick and speed factor
 * from units. Also applies the normalizing rules to each fresh sample.
 */
#include "diag/diag.h"

#include "data/units.h"

double injectionTimeMs(uint16_t ticks) {
    return round2(ticks * controllerTick());
}

int32_t signedCorrection(uint16_t word) {
    // Example: 65000 gives -535.
    return word > 60000 ? int32_t{word} - 65535 : int32_t{word};
}

double lpgTimeMs(const injEntry_t& entry) {
    return round2(injectionTimeMs(entry.time) +
                  signedCorrection(entry.correction) * controllerTick());
}

double engineRpm(uint16_t period) {
    if (period == 0) {
        return 0;
    }
    // At the default factor 4800000, a period of 48000 gives 100 rpm and is shown; a period of
    // 60000 gives 80 and shows as 0.
    const double rpm = speedFactor() / period;
    return rpm < 100 ? 0 : rpm;
}

double inputVolts(uint8_t raw) {
    return raw * 5.0 / 255.0;
}

double supplyVolts(uint8_t raw) {
    return raw * 5.0 / 255.0 * 6.0;
}

double pressureKpa(uint8_t raw) {
    return pressureOfByte(raw);
}

int temperatureC(uint8_t raw) {
    return temperatureOfByte(raw);
}

void normalizeSample(diag_t& sample) {
    if (sample.mode == 4 || sample.mode == 5) {
        sample.mode = 3;
    }
    if (sample.A(0) * controllerTick() < 0.2) {
        sample.A(0) = 0;
    }
}
