// Autocalibration at idle: finds the main correction by running the engine alternately on petrol
// and on LPG, averaging the petrol time the petrol ECU produces in each mode from the diagnostic
// samples and adding the difference to the correction. Also measures the reducer pressure and
// stores the pressure reference and the switch-to-petrol pressure. Runs on the caller's thread;
// every wait pumps the front end's messages through the device's hooks, so that stop() (the
// "Stop" button, Ctrl-C) takes effect at the next poll. Boxes go through the device's hooks,
// everything a page shows live through the observer.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "data/settings.h"
#include "diag/diag.h"
#include "link/lpgdevice.h"

// What a front end shows while the procedure runs. All calls come on the procedure's thread.
class IAutoSetupObserver {
  public:
    virtual ~IAutoSetupObserver() = default;
    // The progress bar, 0..100.
    virtual void progressChanged(int /*percent*/) {}
    // The correction field: m_mainCorr as it now stands.
    virtual void correctionShown(double /*ms*/) {}
    // running set at the start, cleared at every end (the page refreshes its controls).
    virtual void runningChanged(bool /*running*/) {}
    // The reducer pressure measured on LPG before the cycles.
    virtual void pressureMeasured(double /*kPa*/) {}
    // One measuring cycle: the two averages and their difference (LPG minus petrol).
    virtual void cycleMeasured(int /*cycle*/, double /*petrolMs*/, double /*lpgMs*/,
                               double /*differenceMs*/) {}
};

enum class autoSetupEnd_t { none, completed, stopped, failed };

// How the last run ended and what it left in the controller.
struct autoSetupResult_t {
    autoSetupEnd_t end = autoSetupEnd_t::none;
    std::vector<double> differences;  // ms, in cycle order
    std::vector<bool> accepted;       // per difference, once the run got that far
    // The main correction the controller holds: the last one written (or read) successfully.
    double correctionInForce = 0;
    bool correctionKnown = false;  // false when nothing could be read or written
    // The main correction read at the start, before the run changed it.
    double correctionBefore = 0;
    bool correctionBeforeKnown = false;
    // The switch back to automatic mode at the end succeeded (or no switch was made).
    bool leftInAutomatic = true;
    // When it did not: the mode the controller last took, which the car stays in (petrol or
    // LPG), and whether the link was lost, in which case no switch was tried on the dead line.
    CLPGDevice::fuelSwitch_t leftIn = CLPGDevice::fuelSwitch_t::none;
    bool linkLost = false;
    // A settings write went out and no whole answer came back: the controller may hold it.
    bool writeUncertain = false;
    // Advice for a cycle-0 correction outside the recommended range, translated; empty if none.
    std::string advice;
    // The translated line that says which correction is in force.
    std::string inForceText() const;
    // The translated lines for a controller not set back to automatic mode (why, and the fuel
    // the car stays on); empty when it was.
    std::string notRestoredText() const;
    // "The car stays on LPG." (or may stay, when uncertain) for the mode last taken; empty for
    // automatic mode or none.
    static std::string stayText(CLPGDevice::fuelSwitch_t mode, bool uncertain);
};

// One cylinder of the live display: petrol and LPG time in ms.
struct cylinderTimes_t {
    double petrolMs = 0;
    double lpgMs = 0;
};

class CAutoSetup {
  public:
    static constexpr int SAMPLES_AFTER_SWITCH = 50;
    static constexpr int SAMPLES_AFTER_SWITCH_DEMO = 5;
    static constexpr int SAMPLES_PER_AVERAGE = 40;
    static constexpr int CYCLES = 3;
    static constexpr double MIN_PETROL_MS = 0.2;  // only longer times count
    static constexpr double MAX_CORRECTION_MS = 6.0;
    static constexpr double RECOMMENDED_MIN_MS = 1.0;
    static constexpr double RECOMMENDED_MAX_MS = 3.0;
    static constexpr double SWITCH_PRESSURE_FACTOR = 0.6;
    static constexpr double ACCEPTANCE_BOUND = 10;
    static constexpr double SPIN_STEP_MS = 0.025;

    // observer may be nullptr. Neither is owned.
    explicit CAutoSetup(CLPGDevice& device, IAutoSetupObserver* observer = nullptr);

    // The whole procedure; true when it completed. Every end leaves the controller in automatic
    // mode (a failed switch is reported in the result only) and running cleared.
    bool doWork();
    // "Stop": takes effect at the next poll of a wait; nothing is shown.
    void stop() { m_running = false; }
    bool isRunning() const { return m_running; }
    const autoSetupResult_t& result() const { return m_result; }

    // The spin control: v = quantizeTime(fieldMs - delta x 0.025); inside 0..6.0 it becomes
    // m_mainCorr and is written (error box on failure). Returns the value to show: v, or
    // fieldMs unchanged when v is outside the range.
    double stepMainCorrection(int delta, double fieldMs);

    // Samples awaited after each switch: 50, or 5 in demonstration mode.
    int samplesAfterSwitch() const;
    // roundHalfAway(k x 100 / (8N + 7 x 40 + 15)), not clamped.
    static int progressPercent(double k, int n);
    // Channels averaged: injectors, but 2 with signal bit 0x02, else 1 with bit 0x04.
    static size_t channelCount(const settings_t& settings);
    // Mean petrol time over every sample and channel (only times above 0.2 ms count) and mean
    // reducer pressure; false when no time counts.
    static bool averagesOf(const std::vector<diag_t>& samples, size_t channels, double& petrolMs,
                           double& pressureKpa);
    // The acceptance of each difference against a third of the middle one (r = 0 accepts all).
    static std::vector<bool> acceptDifferences(const std::vector<double>& differences);
    // The advice texts for a cycle-0 correction c (translated lines), empty inside 1..3 ms.
    static std::string adviceFor(double c);
    // The live display of the newest sample: one entry per display cylinder (the injector
    // count, 4 when it is 0), with the channel rules of the petrol signal bits.
    static std::vector<cylinderTimes_t> displayTimes(const diag_t& sample,
                                                     const settings_t& settings);

    // The procedure's waits, public so that a front end's tests can drive them.
    bool waitSamples(int n);
    bool sampleAverages(double& petrolMs, double& pressureKpa);

  private:
    enum class step_t { ok, stopped, failed };

    bool run();
    bool checkMountData();
    step_t switchAndWait(bool lpg);
    step_t measure(bool lpg, double& petrolMs, double& pressureKpa);
    bool writeSettingsOr(const char* failure);
    bool fail(const char* message);
    bool stopped();
    void finish(autoSetupEnd_t end);
    // The end of a run as the installation report names it.
    void noteInJournal();
    void setProgress(int percent);
    void showCorrection();

    CLPGDevice& m_device;
    IAutoSetupObserver* m_observer;
    IAutoSetupObserver m_silent;
    std::atomic<bool> m_running{false};
    double m_counter = 0;  // samples consumed since the start
    int m_n = SAMPLES_AFTER_SWITCH;
    bool m_switched = false;  // a fuel switch was made: the end goes back to automatic
    bool m_linkLost = false;  // the diagnostic reader gave up during a wait
    autoSetupResult_t m_result;
};
