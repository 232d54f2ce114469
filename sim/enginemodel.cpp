/*
 * Builds one diagnostic sample per call from the controller state and the engine's time.
 * nextSample draws all noise first and takes temperatures and the operating point from position().
 * inject then fills each channel's pulse pair and sums demand and delivered fuel, and the
 * remaining bytes follow. Only after that are the trim, the LPG load and the served count updated,
 * so a sample reaches the next one only through those three fields.
 */
#include "sim/enginemodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "data/units.h"
#include "diag/diag.h"

namespace {

// Ticks of the petrol ECU's injection and of the controller: the same timer.
constexpr uint32_t DEFAULT_CLOCK = 40000;

// Cylinders never get quite the same time; the spread averages out to zero over four.
constexpr std::array<double, 8> CYLINDER_SPREAD{0.008, -0.008, -0.004, 0.004,
                                                0.012, -0.012, -0.004, 0.004};

// With x this large every exp(-x / tau) term vanishes, so a warm engine shows its final
// temperatures from the first sample.
constexpr double WARM_LONG_AGO = 1e6;  // samples: every warm-up curve has settled
constexpr double COLD_PULSE_BELOW_C = 40;
constexpr double COLD_FIRST_PULSE_SHARE = 0.75;

// One sample's error moves the trim by exp(0.3 e): an error of 0.1 multiplies it by about 1.03.
constexpr double TRIM_GAIN = 0.3;
constexpr double TRIM_MIN = 0.4;
constexpr double TRIM_MAX = 2.5;
constexpr double LAMBDA_ERROR_LIMIT = 0.5;
constexpr double LAMBDA_SWING_PERIOD = 6;  // samples

constexpr double MAX_LPG_OPENING_MS = 15;  // full flow, for the reducer's cooling
constexpr uint8_t LEVEL = 135;

// Lambda probe types as the settings code them.
constexpr uint8_t PROBE_0_5V = 2;
constexpr uint8_t PROBE_5_0V = 3;
constexpr uint8_t PROBE_08_16V = 4;
constexpr size_t SETTINGS_LAMBDA_TYPE = 19;

// At x = samples about 63 % of the way is covered: from 20 towards 90 with 900, x = 900 gives
// about 64.25.
double approach(double from, double to, double x, double samples) {
    return to - (to - from) * std::exp(-x / samples);
}

// At 3200 rpm and 100 kPa warm, v = 0 and ve = 1, full = 1.2 and cold = 1, so 0.5 + 0.125 * 100 *
// 1.2 = 15.5 ms.
double petrolDemandMs(const operatingPoint_t& point, double coolantC) {
    const double v = (point.rpm - 3200) / 2400;
    const double ve = 1 - 0.25 * v * v;
    const double full = 1 + 0.2 * std::clamp((point.mapKpa - 80) / 20, 0.0, 1.0);
    const double cold = 1 + 0.2 * std::clamp((60 - coolantC) / 40, 0.0, 1.0);
    return 0.5 + 0.125 * point.mapKpa * ve * full * cold;
}

// The probe's 0-1 V signal as the configured probe type sends it.
double probeVolts(double v01, uint8_t probeType) {
    switch (probeType) {
        case PROBE_0_5V:
            return 5 * v01;
        case PROBE_5_0V:
            return 5 - 5 * v01;
        case PROBE_08_16V:
            return 0.8 + 0.8 * v01;
        default:
            return v01;
    }
}

uint8_t voltsByte(double volts) {
    return toByte(volts * 255.0 / 5.0);
}

// At 40000 Hz a tick is 0.025 ms, so 3.5 ms gives 140 ticks.
uint16_t toTicks(double ms, double tickMs) {
    return toWord(ms / tickMs);
}

}  // namespace

// ln(demand / fuel): positive when lean; all demand and no fuel counts as the leanest.
double CEngineModel::lambdaErrorOf(const injection_t& injection) {
    // No demand gives no error, so the trim stays where it is.
    if (injection.demandMs <= 0) {
        return 0;
    }
    // Demand 3.5 ms against fuel 3.0 ms gives ln(1.167), about 0.154: lean.
    const double error =
        injection.fuelMs > 0 ? std::log(injection.demandMs / injection.fuelMs) : LAMBDA_ERROR_LIMIT;
    return std::clamp(error, -LAMBDA_ERROR_LIMIT, LAMBDA_ERROR_LIMIT);
}

CEngineModel::CEngineModel(engineConfig_t config)
    : m_config(std::move(config)), m_random(m_config.seed), m_started(now()) {}

double injectorMismatch_t::percentAt(double petrolMs) const {
    // Band j is centred at j + 0.5 ms. 3.8 ms gives position 3.3, which is 70 % band 3 and 30 %
    // band 4; times below 0.5 ms use band 0 and times above 19.5 ms use band 19.
    const double position = std::clamp(petrolMs - 0.5, 0.0, static_cast<double>(BANDS - 1));
    const size_t low = static_cast<size_t>(position);
    const size_t high = std::min(low + 1, BANDS - 1);
    const double share = position - static_cast<double>(low);
    return bandPercent[low] + (bandPercent[high] - bandPercent[low]) * share;
}

// Solves (opening - D) / (1 + e / 100) = petrol for opening - petrol. At 10 ms with 8 % this is
// 2.0 + 0.8 = 2.8 ms.
double CEngineModel::idealMainCorrectionMs(double petrolMs) const {
    const injectorMismatch_t& m = m_config.mismatch;
    return m.offsetMs + m.percentAt(petrolMs) / 100 * petrolMs;
}

double CEngineModel::lpgFuelMs(double openingMs, double pulseMs) const {
    const injectorMismatch_t& m = m_config.mismatch;
    // Opening time up to the delay delivers nothing, so an opening shorter than it gives 0. The
    // petrol pulse picks the band, not the opening.
    return std::max(0.0, openingMs - m.offsetMs) / (1 + m.percentAt(pulseMs) / 100);
}

// mt19937 yields 0 to 2^32 - 1; dividing by 2^31 gives [0, 2), and subtracting 1 gives [-1, 1).
double CEngineModel::uniform() {
    // From the generator's raw output, which the standard fixes, so that a seed gives the same
    // samples with every standard library.
    return static_cast<double>(m_random()) / 2147483648.0 - 1.0;
}

CEngineModel::noise_t CEngineModel::drawNoise() {
    noise_t noise{};
    noise.rpm = uniform();
    noise.map = uniform();
    noise.pressure = uniform();
    noise.supply = uniform();
    // All eight cylinder values are drawn even with fewer injectors, so the random stream stays
    // aligned across controller states.
    for (double& u : noise.cylinder) {
        u = uniform();
    }
    return noise;
}

std::chrono::steady_clock::time_point CEngineModel::now() const {
    return m_config.now ? m_config.now() : std::chrono::steady_clock::now();
}

// On the clock this value is fractional and can jump by more than one between calls; the drive
// cycle truncates it to a whole sample.
double CEngineModel::position() const {
    if (m_config.time == engineTime_t::samples) {
        return static_cast<double>(m_served);
    }
    const std::chrono::duration<double, std::micro> elapsed = now() - m_started;
    return elapsed / engineConfig_t::LINE_SAMPLE_TIME;
}

operatingPoint_t CEngineModel::operatingPoint() const {
    return m_config.pattern == enginePattern_t::driving
               ? CDriveCycle::at(static_cast<uint64_t>(position()))
               : CDriveCycle::idle();
}

CEngineModel::temperatures_t CEngineModel::temperatures() const {
    const double x = m_config.warm ? WARM_LONG_AGO : position();
    const double ambient = m_config.ambientC;
    // The reducer loses up to 4 degrees for the previous sample's LPG load, which stays 0 until
    // LPG has flowed.
    return {approach(ambient, 90, x, 900), approach(ambient, 70, x, 600) - 4 * m_lpgLoad,
            approach(ambient, 40, x, 900), approach(ambient, 45, x, 1200)};
}

CEngineModel::injection_t CEngineModel::inject(const controllerState_t& state, double demandMs,
                                               bool splitPulses, double tickMs,
                                               const noise_t& noise, diag_t& sample) const {
    // Any mode other than petrol counts as LPG.
    const bool onLpg = state.fuelMode != controllerState_t::MODE_PETROL;
    const size_t channels = std::min<size_t>(state.injCount, CHANNELS);
    injection_t sums;
    for (size_t j = 0; j < channels; ++j) {
        // Noise goes into need, the engine's real demand, so it reaches both the demand sum and
        // the ECU's time. The trim is the only part the closed loop adjusts.
        const double need = demandMs * (1 + CYLINDER_SPREAD[j]) * (1 + 0.003 * noise.cylinder[j]);
        const double ecuMs = need * m_trim;
        const double firstMs = splitPulses ? ecuMs * COLD_FIRST_PULSE_SHARE : ecuMs;
        const uint16_t a = toTicks(firstMs, tickMs);
        const uint16_t b = splitPulses ? toTicks(ecuMs - firstMs, tickMs) : 0;
        // The correction is worked out per pulse from its own ticks, so a zero B pulse gets a
        // correction of 0.
        sample.inj[2 * j] = {a, state.correctionFor(j, a)};
        sample.inj[2 * j + 1] = {b, state.correctionFor(j, b)};

        sums.demandMs += need;
        for (const injEntry_t& pulse : {sample.inj[2 * j], sample.inj[2 * j + 1]}) {
            // A zero pulse adds no fuel and no opening.
            if (pulse.time == 0) {
                continue;
            }
            if (!onLpg) {
                sums.fuelMs += pulse.time * tickMs;
            } else if (state.injectorMask & (1u << j)) {
                const double opening = (pulse.time + signedCorrection(pulse.correction)) * tickMs;
                sums.fuelMs += lpgFuelMs(opening, pulse.time * tickMs);
                sums.lpgOpeningMs += opening;
            }
        }
    }
    sums.channels = channels;
    return sums;
}

diag_t CEngineModel::nextSample(const controllerState_t& state) {
    const noise_t noise = drawNoise();
    const temperatures_t temps = temperatures();
    operatingPoint_t point = operatingPoint();
    point.rpm *= 1 + 0.012 * noise.rpm;
    point.mapKpa += 0.8 * noise.map;
    // A clock of 0 would divide by zero in the tick length and the period, so the default is used.
    const uint32_t clock = state.clock != 0 ? state.clock : DEFAULT_CLOCK;

    diag_t sample{};
    const injection_t injection =
        inject(state, petrolDemandMs(point, temps.coolant), temps.coolant < COLD_PULSE_BELOW_C,
               1000.0 / clock, noise, sample);
    const double lambdaError = lambdaErrorOf(injection);
    const double swing = std::sin(2 * std::numbers::pi * position() / LAMBDA_SWING_PERIOD);
    // Once |25 e| exceeds 1, that is e beyond 0.04, the sine can no longer change the sign and the
    // probe stays on one side.
    const double probe = 0.5 + 0.4 * std::tanh(3 * (swing - 25 * lambdaError));
    const double meanOpeningMs =
        injection.channels > 0 ? injection.lpgOpeningMs / static_cast<double>(injection.channels)
                               : 0;
    // A mean opening of 5 ms drops the pressure by 1 kPa; at 3 ms or less, and on petrol, there is
    // no drop.
    const double flowDrop = 0.5 * std::max(0.0, meanOpeningMs - 3);

    sample.status = state.selection;
    sample.mode = state.fuelMode;
    sample.reducerTempr = temperatureIndex(temps.reducer);
    sample.lpgTempr = temperatureIndex(temps.lpg);
    sample.thirdTempr = temperatureIndex(temps.third);
    // 14.2 V divided by 6 and scaled from 0-5 V onto a byte gives about 120.7.
    sample.supply = toByte((14.2 + 0.1 * noise.supply) / 6 * 255.0 / 5.0);
    sample.lambda = voltsByte(probeVolts(probe, state.settings[SETTINGS_LAMBDA_TYPE]));
    sample.pressure =
        pressureByte(m_config.reducerSetKpa + point.mapKpa - flowDrop + 0.8 * noise.pressure);
    sample.vacuum = pressureByte(point.mapKpa);
    sample.level = LEVEL;
    // Ticks per two revolutions: 40000 * 120 / 800 = 6000 at idle.
    sample.period = toWord(clock * 120.0 / point.rpm);

    // The trim is updated after the sample is built, so its change first shows in the next
    // sample's pulses.
    m_trim = std::clamp(m_trim * std::exp(TRIM_GAIN * lambdaError), TRIM_MIN, TRIM_MAX);
    // The mean opening over 15 ms is 0 on petrol, and the next temperatures() call reads it.
    m_lpgLoad = std::clamp(meanOpeningMs / MAX_LPG_OPENING_MS, 0.0, 1.0);
    ++m_served;
    return sample;
}
