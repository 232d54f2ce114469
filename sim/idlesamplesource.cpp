/*
 * Builds every sample from fixed readings, alternating the lambda value on each call through
 * m_count. Each injector channel gets the idle time plus its fixed offset, together with the
 * state's LPG correction for that time.
 */
#include "sim/idlesamplesource.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The petrol ECU never gives every cylinder quite the same time.
constexpr std::array<int, 8> CHANNEL_OFFSET{1, -1, -1, 1, 1, -2, -1, 1};

constexpr uint8_t TEMPR_LPG = 97;     // 50 °C
constexpr uint8_t TEMPR_THIRD = 108;  // 45 °C
constexpr uint8_t SUPPLY = 122;       // 14.4 V
constexpr uint8_t PRESSURE = 112;     // 100 kPa
constexpr uint8_t VACUUM = 46;        // 35 kPa, manifold at idle
constexpr uint8_t LEVEL = 135;

}  // namespace

diag_t CIdleSampleSource::nextSample(const controllerState_t& state) {
    diag_t sample{};
    sample.reducerTempr = state.reducerTempr;
    sample.lpgTempr = TEMPR_LPG;
    sample.thirdTempr = TEMPR_THIRD;
    sample.supply = SUPPLY;
    // The first call and every other one after it give lean; the calls between give rich.
    sample.lambda = (m_count++ % 2 == 0) ? LAMBDA_LEAN : LAMBDA_RICH;
    sample.pressure = PRESSURE;
    sample.vacuum = VACUUM;
    sample.level = LEVEL;
    sample.period = IDLE_PERIOD;
    // At most eight channels get times. Each channel fills two consecutive inj entries with the
    // same ticks and correction; for example, channel 2 gets 120 - 1 = 119 ticks in inj[4] and
    // inj[5].
    const size_t channels = std::min<size_t>(state.injCount, CHANNEL_OFFSET.size());
    for (size_t j = 0; j < channels; ++j) {
        const auto ticks = static_cast<uint16_t>(IDLE_TICKS + CHANNEL_OFFSET[j]);
        const uint16_t correction = state.correctionFor(j, ticks);
        sample.inj[2 * j] = {ticks, correction};
        sample.inj[2 * j + 1] = {ticks, correction};
    }
    return sample;
}
