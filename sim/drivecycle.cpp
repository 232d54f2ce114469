#include "sim/drivecycle.h"

#include <array>
#include <cstddef>

namespace {

// One leg of the trip: the point it heads for, the samples spent getting there and the samples
// it is held. The trip starts and ends at idle, so the cycle joins up smoothly.
struct leg_t {
    double rpm;
    double mapKpa;
    uint32_t ramp;
    uint32_t hold;
};

constexpr std::array<leg_t, 16> LEGS{{
    {CDriveCycle::IDLE_RPM, CDriveCycle::IDLE_MAP_KPA, 40, 80},  // waiting at the lights
    {1800, 65, 40, 40},                                          // pulling away
    {2600, 85, 40, 40},
    {3400, 100, 40, 60},  // full load
    {4500, 100, 40, 40},
    {3000, 50, 30, 120},  // cruising
    {2500, 40, 30, 100},
    {2200, 20, 30, 60},  // coasting in gear
    {1500, 30, 30, 40},
    {2000, 55, 40, 80},
    {3200, 75, 40, 80},
    {3800, 90, 40, 60},
    {3500, 20, 30, 40},  // lifting off at speed
    {1400, 40, 40, 60},
    {1000, 28, 30, 40},
    {CDriveCycle::IDLE_RPM, CDriveCycle::IDLE_MAP_KPA, 30, 40},
}};

constexpr uint64_t cycleLength() {
    uint64_t total = 0;
    for (const leg_t& leg : LEGS) {
        total += leg.ramp + leg.hold;
    }
    return total;
}

// Eases in and out of a change, as a driver does.
double smoothStep(double x) {
    return x * x * (3 - 2 * x);
}

}  // namespace

uint64_t CDriveCycle::length() {
    return cycleLength();
}

operatingPoint_t CDriveCycle::at(uint64_t n) {
    uint64_t pos = n % cycleLength();
    for (size_t i = 0; i < LEGS.size(); ++i) {
        const leg_t& leg = LEGS[i];
        const leg_t& from = LEGS[(i + LEGS.size() - 1) % LEGS.size()];
        if (pos < leg.ramp) {
            const double s = smoothStep(static_cast<double>(pos) / leg.ramp);
            return {from.rpm + (leg.rpm - from.rpm) * s,
                    from.mapKpa + (leg.mapKpa - from.mapKpa) * s};
        }
        pos -= leg.ramp;
        if (pos < leg.hold) {
            return {leg.rpm, leg.mapKpa};
        }
        pos -= leg.hold;
    }
    return idle();
}
