// The simulated engine and petrol ECU: repeatable samples, plausible readings through the
// program's own conversions, and a closed loop that makes the main correction and the setup
// times table show in the petrol time the way the calibrations expect.
#include "sim/enginemodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "data/units.h"
#include "diag/diag.h"
#include "sim/controllermodel.h"
#include "sim/drivecycle.h"

namespace {

constexpr double TICK_MS = 0.025;
constexpr size_t SETTLE = 50;    // samples awaited after a switch, as autocalibration does
constexpr size_t AVERAGED = 40;  // samples per average, as autocalibration takes

engineConfig_t warmIdle(uint32_t seed = 7) {
    engineConfig_t config;
    config.seed = seed;
    config.warm = true;
    return config;
}

controllerState_t stateOn(uint8_t fuelMode, double mainCorrMs = 1.0) {
    controllerState_t state;
    state.fuelMode = fuelMode;
    state.settings[5] = static_cast<uint8_t>(std::lround(mainCorrMs / TICK_MS));
    return state;
}

// The mean petrol time over the channels and samples the way autocalibration averages it: per
// channel the longer of its two entries, only times above 0.2 ms.
double meanPetrolMs(CEngineModel& engine, const controllerState_t& state) {
    for (size_t i = 0; i < SETTLE; ++i) {
        engine.nextSample(state);
    }
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < AVERAGED; ++i) {
        const diag_t s = engine.nextSample(state);
        for (size_t j = 0; j < state.injCount; ++j) {
            const double t = std::max(round2(s.A(j) * TICK_MS), round2(s.B(j) * TICK_MS));
            if (t > 0.2) {
                sum += t;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0;
}

// Petrol, then LPG, on one engine: the difference autocalibration measures.
double lpgMinusPetrolMs(CEngineModel& engine, controllerState_t state) {
    state.fuelMode = controllerState_t::MODE_PETROL;
    const double petrol = meanPetrolMs(engine, state);
    state.fuelMode = controllerState_t::MODE_LPG;
    return meanPetrolMs(engine, state) - petrol;
}

std::vector<diag_t> run(CEngineModel& engine, const controllerState_t& state, size_t count) {
    std::vector<diag_t> samples;
    for (size_t i = 0; i < count; ++i) {
        samples.push_back(engine.nextSample(state));
    }
    return samples;
}

bool sameSamples(const std::vector<diag_t>& a, const std::vector<diag_t>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(diag_t)) == 0;
}

TEST(EngineModelTest, aSeedGivesTheSameSamplesEveryTimeAndAnotherSeedOthers) {
    for (const auto pattern : {enginePattern_t::idle, enginePattern_t::driving}) {
        engineConfig_t config;
        config.pattern = pattern;
        config.seed = 42;
        CEngineModel first(config);
        CEngineModel second(config);
        config.seed = 43;
        CEngineModel other(config);
        const controllerState_t state = stateOn(controllerState_t::MODE_LPG);
        const auto samples = run(first, state, 400);
        EXPECT_TRUE(sameSamples(samples, run(second, state, 400)));
        EXPECT_FALSE(sameSamples(samples, run(other, state, 400)));
    }
}

TEST(EngineModelTest, warmIdleReadsPlausiblyThroughTheProgramsConversions) {
    CEngineModel engine(warmIdle());
    const controllerState_t state = stateOn(controllerState_t::MODE_PETROL);
    bool lean = false;
    bool rich = false;
    for (const diag_t& s : run(engine, state, 200)) {
        EXPECT_GE(engineRpm(s.period), 700);
        EXPECT_LE(engineRpm(s.period), 900);
        EXPECT_GE(pressureKpa(s.vacuum), 28);  // manifold at idle
        EXPECT_LE(pressureKpa(s.vacuum), 36);
        EXPECT_GE(pressureKpa(s.pressure), 125);  // reducer: 100 kPa over the manifold
        EXPECT_LE(pressureKpa(s.pressure), 140);
        EXPECT_GE(temperatureC(s.reducerTempr), 68);
        EXPECT_LE(temperatureC(s.reducerTempr), 70);
        EXPECT_GE(temperatureC(s.lpgTempr), 38);
        EXPECT_LE(temperatureC(s.lpgTempr), 40);
        EXPECT_GE(supplyVolts(s.supply), 13.8);
        EXPECT_LE(supplyVolts(s.supply), 14.6);
        EXPECT_EQ(s.level, 135);
        EXPECT_LE(inputVolts(s.lambda), 1.0);
        lean = lean || inputVolts(s.lambda) < 0.3;
        rich = rich || inputVolts(s.lambda) > 0.7;
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_GE(injectionTimeMs(s.A(j)), 3.2);
            EXPECT_LE(injectionTimeMs(s.A(j)), 3.8);
            EXPECT_EQ(s.B(j), 0);
            EXPECT_EQ(s.inj[2 * j].correction, 0);  // petrol: no LPG correction
        }
        for (size_t k = 8; k < 16; ++k) {
            EXPECT_EQ(s.inj[k].time, 0);  // four injectors only
        }
    }
    // Around stoichiometry the probe swings both ways.
    EXPECT_TRUE(lean);
    EXPECT_TRUE(rich);
}

TEST(EngineModelTest, aColdEngineWarmsUpAndStopsSplittingItsPulses) {
    engineConfig_t config;
    config.ambientC = 10;
    CEngineModel engine(config);
    const controllerState_t state = stateOn(controllerState_t::MODE_PETROL);
    const diag_t cold = engine.nextSample(state);
    EXPECT_NEAR(temperatureC(cold.reducerTempr), 10, 1);
    EXPECT_NEAR(temperatureC(cold.lpgTempr), 10, 1);
    EXPECT_GT(cold.B(0), 0);  // a second pulse while cold
    EXPECT_GT(cold.A(0), cold.B(0));

    const diag_t warm = run(engine, state, 4000).back();
    EXPECT_GE(temperatureC(warm.reducerTempr), 65);
    EXPECT_GE(temperatureC(warm.lpgTempr), 37);
    EXPECT_EQ(warm.B(0), 0);
    // Cold enrichment and the split are gone: one pulse, shorter than the two together.
    EXPECT_LT(warm.A(0), cold.A(0) + cold.B(0));
}

TEST(EngineModelTest, onTheClockTheEngineWarmsUpAndDrivesWithTimeNotWithSamplesAsked) {
    auto now = std::chrono::steady_clock::time_point{};
    engineConfig_t config;
    config.ambientC = 10;
    config.pattern = enginePattern_t::driving;
    config.time = engineTime_t::clock;
    config.now = [&now] { return now; };
    CEngineModel engine(config);
    const controllerState_t state = stateOn(controllerState_t::MODE_PETROL);
    const diag_t first = engine.nextSample(state);
    // An unpaced line asks thousands of times a second: the engine stays where it was.
    const diag_t asked = run(engine, state, 4000).back();
    EXPECT_EQ(asked.reducerTempr, first.reducerTempr);
    EXPECT_NEAR(asked.vacuum, first.vacuum, 2);  // idle at the lights, noise only

    // Four minutes later, however few samples were asked, it is warm and driving.
    now += std::chrono::minutes(4);
    const diag_t later = engine.nextSample(state);
    EXPECT_GE(temperatureC(later.reducerTempr), 65);
    EXPECT_EQ(later.B(0), 0);
    const double rpm = engineRpm(later.period);
    EXPECT_GT(std::abs(rpm - CDriveCycle::IDLE_RPM), 200) << rpm;
}

TEST(EngineModelTest, automaticModeTakesLpgOnceTheSimulatedReducerHasWarmedUp) {
    CControllerModel controller;
    controller.setSampleSource(std::make_unique<CEngineModel>());
    controller.selectFuel(CMD_WORK_AUTO);
    EXPECT_EQ(controller.nextSample().mode, controllerState_t::MODE_PETROL);
    int samples = 1;
    while (controller.nextSample().mode == controllerState_t::MODE_PETROL && samples < 5000) {
        ++samples;
    }
    EXPECT_LT(samples, 5000);
    EXPECT_GE(temperatureC(controller.state().reducerTempr), 35);  // the switch temperature
}

struct closedLoopCase_t {
    const char* name;
    double mainCorrMs;
    std::function<void(double lpgMinusPetrolMs)> check;
};

TEST(EngineModelTest, onLpgThePetrolEcuCorrectsAWrongMainCorrection) {
    // At idle (3.5 ms) the LPG dose matches petrol with a main correction of 2.28 ms.
    const double right = CEngineModel().idealMainCorrectionMs(3.5);
    EXPECT_NEAR(right, 2.28, 1e-9);
    const closedLoopCase_t cases[] = {
        {"too small: lean on LPG, the ECU lengthens its time", 1.0,
         [](double d) { EXPECT_NEAR(d, 1.28, 0.1); }},
        {"right: LPG and petrol agree within a tick or two", right,
         [](double d) { EXPECT_LE(std::fabs(d), 2 * TICK_MS); }},
        {"too large: rich on LPG, the ECU shortens its time", 3.5,
         [](double d) { EXPECT_NEAR(d, -1.22, 0.1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEngineModel engine(warmIdle());
        c.check(lpgMinusPetrolMs(engine, stateOn(controllerState_t::MODE_PETROL, c.mainCorrMs)));
    }
}

TEST(EngineModelTest, oneAutocalibrationStepBringsLpgAndPetrolTogether) {
    CEngineModel engine(warmIdle(3));
    controllerState_t state = stateOn(controllerState_t::MODE_PETROL, 1.0);
    const double d = lpgMinusPetrolMs(engine, state);
    ASSERT_GT(d, 1.0);
    // The program's rule: add the difference to the main correction, on the tick grid.
    state.settings[5] = static_cast<uint8_t>(std::lround((1.0 + d) / TICK_MS));
    EXPECT_LE(std::fabs(lpgMinusPetrolMs(engine, state)), 2 * TICK_MS);
}

TEST(EngineModelTest, aSwitchedOffLpgInjectorLeavesTheMixtureLeanAndTheEcuCompensates) {
    const double right = CEngineModel().idealMainCorrectionMs(3.5);
    CEngineModel engine(warmIdle());
    controllerState_t state = stateOn(controllerState_t::MODE_LPG, right);
    const double allOn = meanPetrolMs(engine, state);
    state.injectorMask = 0x0E;  // injector 1 off: a quarter of the fuel missing
    const double oneOff = meanPetrolMs(engine, state);
    EXPECT_GT(oneOff, allOn * 1.2);
}

TEST(EngineModelTest, theLambdaProbeReadsLeanInTheScaleOfItsConfiguredType) {
    struct probeCase_t {
        uint8_t type;
        double low, high;  // the range of a lean reading
    };
    const probeCase_t cases[] = {{1, 0.0, 0.15}, {2, 0.0, 0.75}, {3, 4.25, 5.0}, {4, 0.8, 0.92}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CEngineModel engine(warmIdle());
        controllerState_t state = stateOn(controllerState_t::MODE_LPG, 0.0);  // far too lean
        state.settings[19] = c.type;
        for (const diag_t& s : run(engine, state, 3)) {
            EXPECT_GE(inputVolts(s.lambda), c.low);
            EXPECT_LE(inputVolts(s.lambda), c.high);
        }
    }
}

TEST(EngineModelTest, aSetupTimesEntryChangesTheLpgPetrolTimeInItsOwnBandOnly) {
    const double right = CEngineModel().idealMainCorrectionMs(3.5);
    const controllerState_t lpg = stateOn(controllerState_t::MODE_LPG, right);
    CEngineModel plainEngine(warmIdle());
    const auto plain = run(plainEngine, lpg, 200);

    // Idle lies in the 3 ms band: +10 % there makes the dose richer and the ECU answers with
    // a time about 10 % shorter.
    controllerState_t idleBand = lpg;
    idleBand.setupTable[3] = 110;
    CEngineModel before(warmIdle());
    CEngineModel after(warmIdle());
    EXPECT_NEAR(meanPetrolMs(after, idleBand), meanPetrolMs(before, lpg) / 1.1, 0.05);

    // Another band, or the same entry on petrol, leaves every sample as it was.
    controllerState_t otherBand = lpg;
    otherBand.setupTable[7] = 125;
    CEngineModel otherEngine(warmIdle());
    EXPECT_TRUE(sameSamples(plain, run(otherEngine, otherBand, 200)));

    controllerState_t petrol = idleBand;
    petrol.fuelMode = controllerState_t::MODE_PETROL;
    CEngineModel petrolA(warmIdle());
    CEngineModel petrolB(warmIdle());
    EXPECT_TRUE(sameSamples(run(petrolA, stateOn(controllerState_t::MODE_PETROL), 200),
                            run(petrolB, petrol, 200)));
}

TEST(EngineModelTest, theDrivingCycleVisitsEveryTimeBandFromTwoToFifteen) {
    engineConfig_t config = warmIdle();
    config.pattern = enginePattern_t::driving;
    CEngineModel engine(config);
    std::set<int> bands;
    double minRpm = 1e9;
    double maxRpm = 0;
    for (const diag_t& s :
         run(engine, stateOn(controllerState_t::MODE_PETROL), CDriveCycle::length())) {
        bands.insert(static_cast<int>(s.A(0) * TICK_MS));
        minRpm = std::min(minRpm, engineRpm(s.period));
        maxRpm = std::max(maxRpm, engineRpm(s.period));
        // The vacuum the program derives from the additional sensor stays on its map.
        const double vacuum = 101.0 - pressureKpa(s.vacuum);
        EXPECT_GE(vacuum, -2);
        EXPECT_LT(vacuum, 100);
    }
    for (int band = 2; band <= 15; ++band) {
        EXPECT_TRUE(bands.count(band)) << "band " << band;
    }
    EXPECT_LT(minRpm, 850);
    EXPECT_GT(maxRpm, 4400);
}

// Per petrol time band, the mean relative excess of the LPG-mode petrol time over the petrol
// one, from two drives of the same cycle (same seed: the same operating points in step).
std::vector<double> bandDifferences(const controllerState_t& lpg) {
    engineConfig_t config = warmIdle(11);
    config.pattern = enginePattern_t::driving;
    CEngineModel onPetrol(config);
    CEngineModel onLpg(config);
    controllerState_t petrol = lpg;
    petrol.fuelMode = controllerState_t::MODE_PETROL;
    std::vector<double> sum(20, 0);
    std::vector<int> count(20, 0);
    for (uint64_t i = 0; i < CDriveCycle::length(); ++i) {
        const diag_t p = onPetrol.nextSample(petrol);
        const diag_t l = onLpg.nextSample(lpg);
        const double tp = p.A(0) * TICK_MS;
        const auto band = std::min<size_t>(static_cast<size_t>(tp), 19);
        sum[band] += (l.A(0) * TICK_MS - tp) / tp;
        ++count[band];
    }
    for (size_t b = 0; b < sum.size(); ++b) {
        sum[b] = count[b] > 0 ? sum[b] / count[b] : 0;
    }
    return sum;
}

TEST(EngineModelTest, perBandCorrectionsFromADriveBringLpgAndPetrolTogether) {
    controllerState_t lpg =
        stateOn(controllerState_t::MODE_LPG, CEngineModel().idealMainCorrectionMs(3.5));
    const auto before = bandDifferences(lpg);
    // Lean at high load (injectors 8 % small), rich in the shortest band.
    EXPECT_GT(before[12], 0.04);
    EXPECT_LT(before[2], -0.01);

    // What the calibration while driving does: each band's entry grows by its difference.
    for (size_t b = 0; b < 20; ++b) {
        lpg.setupTable[b] = static_cast<uint8_t>(100 + std::lround(before[b] * 100));
    }
    const auto after = bandDifferences(lpg);
    for (size_t b = 2; b <= 15; ++b) {
        SCOPED_TRACE(b);
        EXPECT_LT(std::fabs(after[b]), std::max(0.015, std::fabs(before[b]) / 3));
    }
}

}  // namespace

TEST(EngineModelTest, theInjectorMismatchIsWhatTheLpgDoseNeeds) {
    injectorMismatch_t mismatch;
    mismatch.offsetMs = 1.5;
    mismatch.bandPercent = injectorMismatch_t::filledBands(0);
    mismatch.bandPercent[3] = 10;
    mismatch.bandPercent[4] = 20;
    // Band centres hold their value; between them it is interpolated, beyond the ends kept.
    EXPECT_DOUBLE_EQ(mismatch.percentAt(3.5), 10);
    EXPECT_DOUBLE_EQ(mismatch.percentAt(4.0), 15);
    EXPECT_DOUBLE_EQ(mismatch.percentAt(0.1), 0);
    EXPECT_DOUBLE_EQ(mismatch.percentAt(40), 0);

    engineConfig_t config = warmIdle();
    config.mismatch = mismatch;
    CEngineModel engine(config);
    EXPECT_NEAR(engine.idealMainCorrectionMs(3.5), 1.5 + 0.35, 1e-9);
    EXPECT_NEAR(engine.lpgFuelMs(1.5 + 3.5 * 1.1, 3.5), 3.5, 1e-9);
    // At that main correction the ECU's time on LPG is its time on petrol.
    EXPECT_LE(std::fabs(lpgMinusPetrolMs(engine, stateOn(controllerState_t::MODE_PETROL, 1.85))),
              2 * TICK_MS);
}
