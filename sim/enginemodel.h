// The engine and its petrol ECU behind the simulated controller: makes the diagnostic samples
// mean something, so that autocalibration and the calibration while driving converge against
// the simulator as they do in a car. Deterministic on its sample count: a sample depends only on
// the seed, the number of samples served and the controller states seen so far. On the clock
// (engineTime_t::clock, orven-sim), n below is the time since the start in samples at the real
// line speed instead, and the pace of the line changes only how many samples are seen.
//
// The formulas (n = samples served; u = uniform noise in [-1, 1) from std::mt19937(seed), drawn
// the same number of times for every sample whatever the state):
//
// Operating point: idle 800 rpm at 32 kPa manifold pressure, or the driving cycle
//   (CDriveCycle); rpm x (1 + 0.012u), MAP + 0.8u kPa.
// Warm-up, from the ambient temperature Ta (20 degC) over x = n samples (x is "long ago" for an
//   engine started warm):
//   coolant  = 90 - (90 - Ta) exp(-x / 900)         (hidden, drives enrichment and split pulses)
//   reducer  = Ta + (70 - Ta)(1 - exp(-x / 600)) - 4 x LPG load   (evaporation cools it)
//   LPG      = Ta + (40 - Ta)(1 - exp(-x / 900))
//   third    = Ta + (45 - Ta)(1 - exp(-x / 1200))    (inside the controller)
// Fuel demand, as a petrol time in ms (speed-density with an injector offset of 0.5 ms):
//   T = 0.5 + 0.125 x MAP x ve(rpm) x full(MAP) x cold
//   ve = 1 - 0.25 ((rpm - 3200) / 2400)^2,  full = 1 + 0.2 clamp((MAP - 80) / 20, 0, 1),
//   cold = 1 + 0.2 clamp((60 - coolant) / 40, 0, 1); idle warm gives 3.5 ms.
//   Cylinder j: T_j = T (1 + c_j)(1 + 0.003u), c_j a fixed spread within +-1.2 %.
// Petrol ECU: t_j = T_j x trim, in ticks. Below 40 degC coolant it injects in two pulses,
//   A_j = 0.75 t_j and B_j = the rest; warm, A_j = t_j and B_j = 0.
// Fuel delivered, in petrol-equivalent ms: on petrol the pulses themselves; on LPG each pulse
//   opens the LPG injector for pulse + the controller's correction word (correctionFor) and
//   delivers max(0, opening - D) / (1 + e(pulse) / 100), the injector mismatch: an opening
//   delay D (2.0 ms) and an error e of e_j percent per 1 ms band j of petrol time, taken at the
//   band centres j + 0.5 ms and interpolated in between (8 % everywhere: injectors 8 % small);
//   a switched-off LPG injector delivers nothing. So with no setup-times correction the LPG
//   dose matches petrol at a petrol time T when the main correction is D + e(T) T / 100
//   (2.28 ms at idle), and the setup times table has to fall below idle and rise above it; with
//   the main correction at D, the setup times that match are e_j.
// Lambda error: e = ln(sum T_j / sum fuel_j), positive when lean, limited to +-0.5.
// Closed loop, after each sample: trim = clamp(trim x exp(0.3 e), 0.4, 2.5). On LPG the ECU
//   so settles where the LPG dose equals the demand: a main correction that is too small makes
//   its time longer than on petrol, one too large shorter. On petrol the trim returns to 1.
// Lambda probe, a narrow-band probe swinging around stoichiometry:
//   v = 0.5 + 0.4 tanh(3 (sin(2 pi n / 6) - 25 e)) V, low when lean; sent as the configured
//   probe type shows it: type 2 (0-5 V) 5v, type 3 (5-0 V) 5 - 5v, type 4 (0.8-1.6 V) 0.8 + 0.8v,
//   otherwise (0-1 V) v.
// Reducer pressure, absolute: the reducer's set pressure (100 kPa over the manifold) + MAP,
//   falling 0.5 kPa per ms of mean LPG opening above 3 ms while gas flows, + 0.8u kPa.
// Supply 14.2 + 0.1u V; LPG level byte 135. Samples carry the controller's fuel selection as
//   status and its fuel mode (the controller model stamps both again).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>

#include "sim/drivecycle.h"
#include "sim/samplesource.h"

enum class enginePattern_t : uint8_t { idle, driving };

// How the LPG injectors differ from the petrol ones: what the calibrations have to find.
struct injectorMismatch_t {
    static constexpr size_t BANDS = 20;
    // Opening delay of the LPG injectors, ms.
    double offsetMs = 2.0;
    // Per 1 ms band of petrol time: how many percent longer than the petrol injector the LPG
    // injector must stay open beyond its delay for the same fuel.
    std::array<double, BANDS> bandPercent = filledBands(8.0);

    static constexpr std::array<double, BANDS> filledBands(double percent) {
        std::array<double, BANDS> bands{};
        bands.fill(percent);
        return bands;
    }
    // The error at a petrol time, interpolated between the band centres.
    double percentAt(double petrolMs) const;
};

// What the engine's time counts. samples: one step per sample served, so that a run repeats
// exactly whatever the pace (tests). clock: the time since the engine started, in steps of one
// sample at the real line speed, so that the pace of the line changes only how many samples
// are seen (people watching).
enum class engineTime_t : uint8_t { samples, clock };

struct engineConfig_t {
    // One sample at the real line speed: 12 + 82 bytes of 10 bits at 14400 baud.
    static constexpr std::chrono::microseconds LINE_SAMPLE_TIME{65278};

    enginePattern_t pattern = enginePattern_t::idle;
    engineTime_t time = engineTime_t::samples;
    // The clock of engineTime_t::clock; empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> now;
    uint32_t seed = 1;
    bool warm = false;  // started at working temperature rather than from the ambient
    double ambientC = 20;
    double reducerSetKpa = 100;  // over the manifold pressure
    injectorMismatch_t mismatch;
};

class CEngineModel : public ISampleSource {
  public:
    explicit CEngineModel(engineConfig_t config = {});

    diag_t nextSample(const controllerState_t& state) override;

    const engineConfig_t& config() const { return m_config; }
    uint64_t samplesServed() const { return m_served; }
    // The petrol ECU's adaptation factor: 1 when its petrol time is the plain demand.
    double trim() const { return m_trim; }
    // The main correction at which the LPG dose matches the demand at a petrol time, with no
    // setup-times correction.
    double idealMainCorrectionMs(double petrolMs) const;
    // Petrol-equivalent fuel of one LPG injector opening for a petrol pulse.
    double lpgFuelMs(double openingMs, double pulseMs) const;

  private:
    static constexpr size_t CHANNELS = 8;

    struct noise_t {
        double rpm, map, pressure, supply;
        std::array<double, CHANNELS> cylinder;
    };

    struct temperatures_t {
        double coolant, reducer, lpg, third;
    };

    // What one sample's injection adds up to, over all channels.
    struct injection_t {
        double demandMs = 0;      // fuel the engine needs, as petrol time
        double fuelMs = 0;        // fuel delivered, as petrol time
        double lpgOpeningMs = 0;  // LPG injectors' opening, summed
        size_t channels = 0;
    };

    // Fills the injection entries of sample: the ECU's pulses and the controller's corrections.
    injection_t inject(const controllerState_t& state, double demandMs, bool splitPulses,
                       double tickMs, const noise_t& noise, diag_t& sample) const;
    static double lambdaErrorOf(const injection_t& injection);
    noise_t drawNoise();
    double uniform();
    // The engine's time in samples (see engineTime_t).
    double position() const;
    operatingPoint_t operatingPoint() const;
    temperatures_t temperatures() const;
    std::chrono::steady_clock::time_point now() const;

    engineConfig_t m_config;
    std::mt19937 m_random;
    uint64_t m_served = 0;
    std::chrono::steady_clock::time_point m_started;
    double m_trim = 1.0;
    double m_lpgLoad = 0;  // 0..1, of the last sample; cools the reducer
};
