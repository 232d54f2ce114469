// Both calibrations against the simulated controller on a pseudo-terminal, whose engine has a
// known injector mismatch: they have to find it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "calibration/autosetup.h"
#include "calibration/mapcreate.h"
#include "data/units.h"
#include "sim/enginemodel.h"
#include "sim/simrunner.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

using namespace std::chrono_literals;

namespace {

// Length of one controller tick in ms. The controller holds the correction as a whole number of
// ticks, so the autocalibration result may be off by up to one tick.
constexpr double TICK_MS = 0.025;

// Shortens the link's read, retry and wait times so the calibrations' waits finish quickly on the
// simulator. The fields not set here keep linkTiming_t's defaults.
linkTiming_t calibrationTiming() {
    linkTiming_t t;
    t.readTotalConstantMs = 150;
    t.retryPauseMs = 5;
    t.waitStepMs = 5;
    t.demoSwitchWaitMs = 5;
    return t;
}

// Builds a warm engine whose injectors need offsetMs more than petrol, plus a percentage per band.
// These are the values the calibrations have to recover.
engineConfig_t engineWith(double offsetMs, std::array<double, injectorMismatch_t::BANDS> bands,
                          enginePattern_t pattern = enginePattern_t::idle) {
    engineConfig_t engine;
    engine.pattern = pattern;
    engine.warm = true;
    engine.mismatch.offsetMs = offsetMs;
    engine.mismatch.bandPercent = bands;
    return engine;
}

// No per-band error, for the tests that look only at the main correction.
const auto NO_BAND_ERROR = injectorMismatch_t::filledBands(0);

// Observer that records every progress percentage and every shown correction in the order they
// arrive. cycleMeasured ignores its three measurements and only passes the cycle number to
// onCycle, so a test can stop the run or break the link at a chosen cycle.
class RecordingObserver : public IAutoSetupObserver {
  public:
    void progressChanged(int percent) override { progress.push_back(percent); }
    void correctionShown(double ms) override { shown.push_back(ms); }
    void cycleMeasured(int cycle, double, double, double) override {
        if (onCycle) {
            onCycle(cycle);
        }
    }

    std::vector<int> progress;
    std::vector<double> shown;
    // Empty unless a test sets it, and then cycleMeasured does nothing.
    std::function<void(int)> onCycle;
};

// The device object connected to a simulated controller whose diagnostic stream runs.
class CalibrationOnSimulator : public ::testing::Test {
  protected:
    // baud 0: unpaced, for the long drives.
    void start(const engineConfig_t& engine, uint32_t baud = 230400,
               const std::function<void(controllerState_t&)>& change = {}) {
        // The engine model and any state change are set before start, so the controller answers
        // with them from the first request.
        sim = std::make_unique<CSimRunner>(simOptions_t{baud});
        sim->model().setSampleSource(std::make_unique<CEngineModel>(engine));
        if (change) {
            sim->model().update(change);
        }
        sim->start();
        device.setHooks(&hooks);
        device.setTiming(calibrationTiming());
        // A failed ASSERT here only returns from start, and the calling test goes on with an
        // unconnected device.
        ASSERT_TRUE(device.tryPath(sim->slavePath()));
        ASSERT_TRUE(device.startDiagnostics(manager));
        // Waits up to 400 × 5 ms = 2 s for the first diagnostic sample, so each calibration starts
        // with data already buffered.
        for (int i = 0; i < 400 && device.diagData().count() == 0; ++i) {
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_GT(device.diagData().count(), 0u);
    }

    // The device stops its diagnostics before the simulator it reads from is stopped. sim is
    // checked because it only exists once start has run.
    void TearDown() override {
        device.stopDiagnostics();
        if (sim) {
            sim->stop();
        }
    }

    // Reads the correction the controller holds: settings[5] counts ticks, so 90 ticks read as 90
    // × 0.025 = 2.25 ms.
    double controllerCorrection() const { return sim->model().state().settings[5] * TICK_MS; }
    uint8_t selection() const { return sim->model().state().selection; }
    // Looks only at what the simulator's log still holds. A test that clears the log hides the
    // requests made before the clear.
    bool sawCommand(uint8_t command) const {
        for (const auto& request : sim->log().entries()) {
            if (request.type == MSG_TYPE_COMMAND && request.command == command) {
                return true;
            }
        }
        return false;
    }

    CPrivateHome home;
    // Declared before device, so it outlives the device that keeps a pointer to it.
    CRecordingHooks hooks;
    CLPGDevice device;
    std::unique_ptr<CSimRunner> sim;
    CLPGThreadManager manager;
    RecordingObserver observer;
};

}  // namespace

// ---- Autocalibration at idle ------------------------------------------------------------------

TEST_F(CalibrationOnSimulator, autocalibrationFindsTheInjectorDelayWithinOneTick) {
    // Zeroed mounting data make the autosetup ask for them. hooks.mountEntry is the answer the
    // recording hooks give to that request.
    start(engineWith(2.35, NO_BAND_ERROR), 230400,
          [](controllerState_t& s) { s.mountData.fill(0); });
    device.setMountServiceName("Warsztat Test");
    devInfo_t entry;
    entry.m_injSize = "2.1";
    entry.m_engine = "1390";
    hooks.mountEntry = entry;
    // Drops the events recorded while connecting, so the first event is the mounting-data request.
    hooks.clear();

    CAutoSetup autoSetup(device, &observer);
    ASSERT_TRUE(autoSetup.doWork()) << ::testing::PrintToString(hooks.events());

    const settings_t& record = device.settings();
    // One tick of tolerance, because the stored correction is a whole number of 0.025 ms ticks.
    EXPECT_NEAR(record.m_mainCorr, 2.35, TICK_MS + 1e-9);
    EXPECT_NEAR(controllerCorrection(), record.m_mainCorr, 1e-9);
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    // Reducer pressure at idle: 100 kPa over a manifold of 32 kPa, a little less while gas flows.
    EXPECT_NEAR(record.m_pressureRef, 131, 2);
    // The switch pressure is expected at 60 % of the reference, for example about 79 for a
    // reference of 131.
    EXPECT_NEAR(record.m_switchPressure, 0.6 * record.m_pressureRef, 1.0);
    EXPECT_EQ(record.m_pressureGain, 1.0);

    // The mounting data were asked for, prefilled, and written.
    const std::vector<std::string> events = hooks.events();
    ASSERT_FALSE(events.empty());
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(events.front().rfind("mountData:", 0), 0u);
    EXPECT_NE(events.front().find("|Warsztat Test"), std::string::npos);
    EXPECT_EQ(device.settings().m_devInfo.m_engine, "1390");
    // At least one of the first two bytes is nonzero only if the filled-in mounting data were
    // written to the controller.
    EXPECT_NE(sim->model().state().mountData[0] | sim->model().state().mountData[1], 0);
    EXPECT_TRUE(hooks.saw("info:Ustal stabilne obroty"));
    EXPECT_TRUE(hooks.errors().empty());

    const autoSetupResult_t& result = autoSetup.result();
    EXPECT_EQ(result.end, autoSetupEnd_t::completed);
    ASSERT_EQ(result.differences.size(), 3u);
    EXPECT_NEAR(result.differences[0], 1.35, 0.1);  // from the factory 1.0 ms
    EXPECT_EQ(result.advice, "");
    EXPECT_EQ(result.correctionInForce, record.m_mainCorr);
    EXPECT_FALSE(autoSetup.isRunning());
    // Progress passes 100 and is then reset to 0 when the run ends.
    EXPECT_EQ(observer.progress.back(), 0);
    EXPECT_NE(std::find(observer.progress.begin(), observer.progress.end(), 100),
              observer.progress.end());
    EXPECT_EQ(observer.shown.back(), record.m_mainCorr);
}

TEST_F(CalibrationOnSimulator, aCycleZeroCorrectionAboveSixIsStoredAsSixAndAdvisedAfterTheRun) {
    start(engineWith(8.0, NO_BAND_ERROR));
    CAutoSetup autoSetup(device, &observer);
    ASSERT_TRUE(autoSetup.doWork());
    EXPECT_EQ(device.settings().m_mainCorr, 6.0);
    EXPECT_NEAR(controllerCorrection(), 6.0, 1e-9);
    const std::vector<std::string> events = hooks.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().rfind("warning:Wyliczona poprawka: ", 0), 0u) << events.back();
    EXPECT_NE(events.back().find(" ms jest za duża."), std::string::npos);
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
}

// A delay of −0.5 ms gives a negative correction. The run fails, and the factory 1.0 ms stays both
// in the settings and in the controller.
TEST_F(CalibrationOnSimulator, aNegativeCycleZeroCorrectionEndsTheRunWithTheCorrectionUnchanged) {
    start(engineWith(-0.5, NO_BAND_ERROR));
    CAutoSetup autoSetup(device, &observer);
    EXPECT_FALSE(autoSetup.doWork());
    EXPECT_EQ(device.settings().m_mainCorr, 1.0);
    EXPECT_NEAR(controllerCorrection(), 1.0, 1e-9);
    ASSERT_EQ(hooks.errors().size(), 1u);
    EXPECT_EQ(hooks.errors()[0].rfind("Wyliczono zbyt małą poprawkę.\nPoprawki", 0), 0u);
    EXPECT_EQ(autoSetup.result().end, autoSetupEnd_t::failed);
    EXPECT_EQ(autoSetup.result().correctionInForce, 1.0);
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
}

// The stop is requested from inside cycle 0's report. By then cycle 0's correction is already
// written, so exactly one difference is recorded.
TEST_F(CalibrationOnSimulator, stoppingMidRunLeavesAutomaticModeAndTheWrittenCorrection) {
    start(engineWith(2.35, NO_BAND_ERROR));
    CAutoSetup autoSetup(device, &observer);
    observer.onCycle = [&](int cycle) {
        if (cycle == 0) {
            autoSetup.stop();
        }
    };
    EXPECT_FALSE(autoSetup.doWork());
    const autoSetupResult_t& result = autoSetup.result();
    EXPECT_EQ(result.end, autoSetupEnd_t::stopped);
    EXPECT_TRUE(hooks.errors().empty());
    EXPECT_TRUE(result.leftInAutomatic);
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    // Cycle 0's correction was written before the stop took effect.
    EXPECT_NEAR(result.correctionInForce, 2.35, 0.1);
    EXPECT_NEAR(controllerCorrection(), result.correctionInForce, 1e-9);
    EXPECT_EQ(result.differences.size(), 1u);
    EXPECT_NE(result.inForceText().find(" ms"), std::string::npos);
}

// No mountEntry is set, so the request for the zeroed mounting data gets no entry. The run then
// stops before any fuel switch is sent, and no error is reported.
TEST_F(CalibrationOnSimulator, cancelledMountingDataEndTheRunBeforeAnySwitch) {
    start(engineWith(2.35, NO_BAND_ERROR), 230400,
          [](controllerState_t& s) { s.mountData.fill(0); });
    CAutoSetup autoSetup(device, &observer);
    EXPECT_FALSE(autoSetup.doWork());
    EXPECT_EQ(autoSetup.result().end, autoSetupEnd_t::stopped);
    EXPECT_FALSE(sawCommand(CMD_WORK_GAS));
    EXPECT_FALSE(sawCommand(CMD_WORK_AUTO));
    EXPECT_TRUE(hooks.errors().empty());
}

// Only the switch to LPG goes unanswered. The run fails with that single error, and the controller
// still ends in automatic mode.
TEST_F(CalibrationOnSimulator, aRefusedSwitchToLpgIsReportedAndTheControllerGoesBackToAutomatic) {
    start(engineWith(2.35, NO_BAND_ERROR));
    fault_t refuse;
    refuse.kind = faultKind_t::noAnswer;
    refuse.command = CMD_WORK_LPG;
    sim->faults().add(refuse);
    CAutoSetup autoSetup(device, &observer);
    EXPECT_FALSE(autoSetup.doWork());
    EXPECT_EQ(hooks.errors(), (std::vector<std::string>{"Błąd - Nie można przełączyć na LPG!"}));
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    EXPECT_EQ(autoSetup.result().end, autoSetupEnd_t::failed);
}

// Only the diagnostic requests go unanswered from cycle 0 on. The switch back to automatic is
// still answered, so leftInAutomatic stays true.
TEST_F(CalibrationOnSimulator, aControllerLostDuringAWaitEndsTheRunWithAMessage) {
    start(engineWith(2.35, NO_BAND_ERROR));
    CAutoSetup autoSetup(device, &observer);
    observer.onCycle = [&](int cycle) {
        if (cycle == 0) {
            // The samples stop coming; everything else is still answered.
            fault_t lose;
            lose.kind = faultKind_t::noAnswer;
            lose.command = CMD_DIAG;
            sim->faults().add(lose);
        }
    };
    EXPECT_FALSE(autoSetup.doWork());
    EXPECT_EQ(hooks.errors(), (std::vector<std::string>{"Błąd komunikacji"}));
    EXPECT_EQ(autoSetup.result().end, autoSetupEnd_t::failed);
    EXPECT_TRUE(autoSetup.result().leftInAutomatic);
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
}

// A fault with no command leaves every request unanswered. The log is cleared so that the checks
// below see only what was sent after the link died.
TEST_F(CalibrationOnSimulator, aDeadLineIsNotRetriedAndTheResultSaysTheControllerWasNotSetBack) {
    start(engineWith(2.35, NO_BAND_ERROR));
    CAutoSetup autoSetup(device, &observer);
    observer.onCycle = [&](int cycle) {
        if (cycle == 0) {
            // Nothing is answered any more: the controller is gone.
            fault_t gone;
            gone.kind = faultKind_t::noAnswer;
            sim->faults().add(gone);
            sim->log().clear();
        }
    };
    EXPECT_FALSE(autoSetup.doWork());
    const autoSetupResult_t& result = autoSetup.result();
    EXPECT_FALSE(result.leftInAutomatic);
    EXPECT_TRUE(result.linkLost);
    // The failed switch of the next cycle found the line dead; then one short presence test,
    // and no switch back is tried on it.
    const auto entries = sim->log().entries();
    // The first presence test after the loss; no switch command may follow it.
    const auto presence = std::find_if(entries.begin(), entries.end(), [](const auto& r) {
        return r.type == MSG_TYPE_COMMAND && r.command == CMD_TEST;
    });
    ASSERT_NE(presence, entries.end());
    EXPECT_TRUE(std::none_of(presence, entries.end(), [](const auto& r) {
        return r.type == MSG_TYPE_COMMAND &&
               (r.command == CMD_WORK_GAS || r.command == CMD_WORK_AUTO);
    }));
    EXPECT_FALSE(sawCommand(CMD_WORK_AUTO));
    // The car is reported as possibly left on LPG, and notRestoredText words it that way.
    EXPECT_EQ(result.leftIn, CLPGDevice::fuelSwitch_t::lpg);
    EXPECT_EQ(result.notRestoredText(),
              "Połączenie ze sterownikiem zostało utracone. Sterownika nie można było przełączyć "
              "z powrotem w tryb automatyczny. Samochód może pozostać na LPG.");
}

// Only the switch to automatic goes unanswered. The calibration itself completes, so doWork
// returns true while the result records the failed return.
TEST_F(CalibrationOnSimulator, aRefusedSwitchBackSaysWhichFuelTheCarStaysOn) {
    start(engineWith(2.35, NO_BAND_ERROR));
    fault_t refuse;
    refuse.kind = faultKind_t::noAnswer;
    refuse.command = CMD_WORK_AUTO;
    sim->faults().add(refuse);
    CAutoSetup autoSetup(device, &observer);
    EXPECT_TRUE(autoSetup.doWork());
    const autoSetupResult_t& result = autoSetup.result();
    EXPECT_FALSE(result.leftInAutomatic);
    EXPECT_FALSE(result.linkLost);
    // The switch back goes to petrol first, then to automatic mode.
    EXPECT_EQ(result.leftIn, CLPGDevice::fuelSwitch_t::petrol);
    EXPECT_EQ(selection(), controllerState_t::SELECT_PETROL);
    EXPECT_EQ(result.notRestoredText(),
              "Sterownika nie można było przełączyć z powrotem w tryb automatyczny. Samochód "
              "pozostaje na benzynie.");
}

// ---- Injection map while driving --------------------------------------------------------------

TEST_F(CalibrationOnSimulator, theDrivingMapFindsThePerBandErrorWithinOnePercent) {
    // 0.5 % per ms of petrol time, 0 at idle; the main correction already right.
    std::array<double, injectorMismatch_t::BANDS> bands{};
    // Slot j gets 0.5 × (j − 3) %, so slot 0 gets −1.5 %, slot 3 gets 0 and slot 7 gets 2 %.
    for (size_t j = 0; j < bands.size(); ++j) {
        bands[j] = 0.5 * (static_cast<double>(j) - 3);
    }
    // Baud 0 runs the long drive unpaced. 90 ticks make the stored correction 2.25 ms, equal to
    // the engine's delay, so only the band errors remain.
    start(engineWith(2.25, bands, enginePattern_t::driving), 0,
          [](controllerState_t& s) { s.settings[5] = 90; });
    ASSERT_EQ(device.settings().m_mainCorr, 2.25);

    CMapCreate create(device);
    // Order matters: gas, start gathering, petrol samples, LPG, LPG samples, stop gathering, then
    // back to automatic.
    ASSERT_TRUE(device.workGas());
    ASSERT_TRUE(create.startDriving());
    // Whole drive cycles on each fuel, so that both see the same roads.
    const auto gather = [&](bool petrol) {
        // Gathers until two whole drive cycles' worth of samples are counted for this fuel, with
        // no timeout. gatherBuffered drains what the diagnostics buffered, and the sleep lets more
        // arrive.
        const uint64_t wanted = 2 * CDriveCycle::length();
        while (static_cast<uint64_t>(petrol ? create.map().petrolCount()
                                            : create.map().lpgCount()) < wanted) {
            create.gatherBuffered();
            std::this_thread::sleep_for(2ms);
        }
    };
    gather(true);
    ASSERT_TRUE(device.workLPG());
    gather(false);
    create.stopDriving();
    ASSERT_TRUE(device.workAuto());

    const mapConfidence_t confidence = create.confidence();
    EXPECT_FALSE(confidence.thin);
    int checked = 0;
    // The first and last slots are skipped, because each of them lacks a neighbour on one side.
    for (size_t j = 1; j + 1 < SETUP_TIMES_COUNT; ++j) {
        const slotConfidence_t& slot = confidence.bands[j];
        // Measured slots between measured neighbours: smoothing keeps a straight line there.
        if (slot.extrapolated || slot.bins < 2 || confidence.bands[j - 1].bins == 0 ||
            confidence.bands[j + 1].bins == 0) {
            continue;
        }
        // A tolerance of one percentage point per checked slot.
        EXPECT_LE(std::fabs(slot.correction - bands[j]), 1.0) << "slot " << j;
        ++checked;
    }
    EXPECT_GE(checked, 6);

    // The controller's table holds 100 plus each slot's correction, so a correction of 2 is
    // written as 102.
    ASSERT_TRUE(create.computeAndWrite());
    const controllerState_t state = sim->model().state();
    for (size_t j = 0; j < SETUP_TIMES_COUNT; ++j) {
        EXPECT_EQ(state.setupTable[j], 100 + confidence.bands[j].correction) << j;
    }
}
