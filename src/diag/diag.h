// One diagnostic sample: the 76-byte payload of a MSG_TYPE_DIAG answer, its 16-bit words in host
// order, with the conversions of its raw fields into physical values.
#pragma once

#include <cstddef>
#include <cstdint>

struct injEntry_t {
    uint16_t time;        // petrol injection time, ticks
    uint16_t correction;  // LPG correction, ticks; values above 60000 stand for value - 65535
};

struct diag_t {
    uint8_t status;
    uint8_t mode;  // 2 = petrol, anything else LPG
    uint8_t reducerTempr;
    uint8_t lpgTempr;
    uint8_t thirdTempr;
    uint8_t supply;
    uint8_t lambda;
    uint8_t pressure;
    uint8_t vacuum;  // additional vacuum sensor (manifold)
    uint8_t level;
    uint16_t period;  // engine period
    injEntry_t inj[16];

    // Entries 2j and 2j + 1 belong to channel j.
    uint16_t& A(size_t channel) { return inj[2 * channel].time; }
    uint16_t& B(size_t channel) { return inj[2 * channel + 1].time; }
    uint16_t A(size_t channel) const { return inj[2 * channel].time; }
    uint16_t B(size_t channel) const { return inj[2 * channel + 1].time; }
    // The entry of the channel's pair with the larger petrol time (the first on a tie).
    const injEntry_t& channelEntry(size_t channel) const {
        return B(channel) > A(channel) ? inj[2 * channel + 1] : inj[2 * channel];
    }
};

// Conversions of the raw fields, shared by every display.
// Petrol injection time in ms, two decimals.
double injectionTimeMs(uint16_t ticks);
// A correction word as signed ticks: values above 60000 stand for value - 65535.
int32_t signedCorrection(uint16_t word);
// LPG injection time of an entry in ms: petrol time plus correction, two decimals.
double lpgTimeMs(const injEntry_t& entry);
// Engine speed; below 100 rpm (and a period of 0, engine not turning) shows as 0.
double engineRpm(uint16_t period);
// Voltage of an analogue input (lambda) and the supply voltage.
double inputVolts(uint8_t raw);
double supplyVolts(uint8_t raw);
// Pressure in kPa (clamped at 0) and temperature in deg C of the raw bytes.
double pressureKpa(uint8_t raw);
int temperatureC(uint8_t raw);

// The rules every sample read from the controller passes before anyone looks at it: modes 4 and
// 5 are LPG as well and become 3; a petrol time of entry 0 below 0.2 ms is noise and becomes 0.
void normalizeSample(diag_t& sample);

static_assert(sizeof(diag_t) == 76);
static_assert(offsetof(diag_t, status) == 0);
static_assert(offsetof(diag_t, mode) == 1);
static_assert(offsetof(diag_t, reducerTempr) == 2);
static_assert(offsetof(diag_t, lambda) == 6);
static_assert(offsetof(diag_t, pressure) == 7);
static_assert(offsetof(diag_t, vacuum) == 8);
static_assert(offsetof(diag_t, level) == 9);
static_assert(offsetof(diag_t, period) == 10);
static_assert(offsetof(diag_t, inj) == 12);
