/*
 * Runs the idle autocalibration: doWork resets the result, opens one change scope on the device
 * and calls run. run reads the settings, measures the reducer pressure on LPG, then runs three
 * petrol and LPG cycles whose differences in averaged petrol time adjust the main correction.
 * After each fuel switch, waitSamples polls the device's diagnostic buffer while pumping front-end
 * messages, and each measurement then averages a further batch through averagesOf. Once running is
 * set, every failure or stop passes through fail, stopped or finish. finish alone switches the
 * controller back to automatic, records the end in m_result, writes a journal entry and clears the
 * running flag.
 */
#include "calibration/autosetup.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include "data/units.h"
#include "errors/ierror.h"
#include "multilang/translate.h"

namespace {

// These are Polish keys, translated when shown, and each names the step that failed; fail shows
// LINK_LOST in place of any of them once a wait has lost the controller.
const char* const READ_FAILED = "Błąd - Nie powiodło się wczytanie ustawień z urządzenia!";
const char* const WRITE_FAILED = "Błąd - Nie powiodło się wpisanie ustawień do urządzenia!";
const char* const PETROL_FAILED = "Błąd - Nie można przełączyć na benzynę!";
const char* const LPG_FAILED = "Błąd - Nie można przełączyć na LPG!";
const char* const TIME_FAILED = "Błąd - Nie można pobrać czasu wtr. benzynowego!";
const char* const ALL_REJECTED =
    "Błąd procedury autoustawiania. Wszystkie wartości średnie zostały odrzucone";
const char* const LINK_LOST = "Błąd komunikacji";
const char* const PLAIN_WRITE_FAILED = "Nie powiodło się wpisanie ustawień do urządzenia!";

// These lines make up the box shown when cycle 0 drives the correction below zero; run translates
// each one and joins them with newlines.
constexpr const char* TOO_SMALL_LINES[] = {
    "Wyliczono zbyt małą poprawkę.",
    "Poprawki powinny być z zakresu od 1ms do 3ms.",
    "Aby poprawnie ustawić sterownik spróbuj wykonać nastepujące czynności:",
    "-zmienić wtryskiwacze na mniejsze lub ",
    "-obniżyć ciśnienie reduktora",
};

constexpr uint8_t PROGRESS_BEFORE_WRITE = 99;
constexpr int AVERAGINGS = 7;  // one before the cycles, two in each
constexpr int WAITS = 8;       // two before the cycles, two in each
// SPARE keeps the computed percentage short of 100: with N = 50, a run that gets exactly the
// awaited samples reaches k = 8 × 50 + 7 × 40 = 680 of 695, about 98, which leaves 99 and 100 to
// the explicit steps at the end.
constexpr int SPARE = 15;

// The value is printed in fixed notation with three decimals, so 1.5 becomes "1.500".
std::string formatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// Gives today's local date as day/month/four-digit year, the value offered in the mounting-data
// dialog; localtime_r is the POSIX reentrant form.
std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

// Each line is translated, and the lines are joined by single newlines, with none before the first
// or after the last.
std::string joinTranslated(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += (text.empty() ? "" : "\n") + translate(line);
    }
    return text;
}

}  // namespace

// Without a known correction only the "not known" line is given; otherwise the value follows the
// label with three decimals and " ms", as in ": 1.500 ms".
std::string autoSetupResult_t::inForceText() const {
    if (!correctionKnown) {
        return translate("Dodatek obowiązujący w sterowniku nie jest znany");
    }
    return translate("Dodatek obowiązujący w sterowniku") + ": " + formatMs(correctionInForce) +
           " ms";
}

// The result is empty when the controller went back to automatic, or when no switch was made,
// which is the default. A lost link adds its own sentence first and makes stayText use the "may
// stay" wording. The fuel sentence is added only when leftIn is petrol or LPG.
std::string autoSetupResult_t::notRestoredText() const {
    if (leftInAutomatic) {
        return {};
    }
    std::string text;
    if (linkLost) {
        text = translate("Połączenie ze sterownikiem zostało utracone.") + " ";
    }
    text += translate("Sterownika nie można było przełączyć z powrotem w tryb automatyczny.");
    const std::string fuel = stayText(leftIn, linkLost);
    return fuel.empty() ? text : text + " " + fuel;
}

std::string autoSetupResult_t::stayText(CLPGDevice::fuelSwitch_t mode, bool uncertain) {
    switch (mode) {
        case CLPGDevice::fuelSwitch_t::petrol:
            return translate(uncertain ? "Samochód może pozostać na benzynie."
                                       : "Samochód pozostaje na benzynie.");
        case CLPGDevice::fuelSwitch_t::lpg:
            return translate(uncertain ? "Samochód może pozostać na LPG."
                                       : "Samochód pozostaje na LPG.");
        default:
            return {};
    }
}

// A null observer is replaced by m_silent, whose inherited methods do nothing, so the rest of the
// class calls m_observer without checks.
CAutoSetup::CAutoSetup(CLPGDevice& device, IAutoSetupObserver* observer)
    : m_device(device), m_observer(observer ? observer : &m_silent) {}

int CAutoSetup::samplesAfterSwitch() const {
    return m_device.isDemo() ? SAMPLES_AFTER_SWITCH_DEMO : SAMPLES_AFTER_SWITCH;
}

// For N = 50 the denominator is 695, so k = 347.5 gives 50; in demo mode N = 5 gives 335. The
// clamping happens in setProgress.
int CAutoSetup::progressPercent(double k, int n) {
    const int denominator = WAITS * n + AVERAGINGS * SAMPLES_PER_AVERAGE + SPARE;
    return static_cast<int>(roundHalfAway(k * 100 / denominator));
}

// TYPE1 is tested first, so with both bits set two channels are used; with neither bit the raw
// injector count is returned, which may be 0 or above eight.
size_t CAutoSetup::channelCount(const settings_t& settings) {
    const uint8_t bits = settings.m_engineSignalBehavior;
    if (bits & ENGINE_SIGNAL_CONTROL_TYPE1) {
        return 2;
    }
    if (bits & ENGINE_SIGNAL_CONTROL_TYPE2) {
        return 1;
    }
    return settings.m_devInfo.m_injCount;
}

// Each channel takes the larger of A(j) and B(j) after scaling by 0.025 ms and rounding to
// hundredths. For example, 120 and 100 give 3.00 and 2.50, so 3.00 counts, while 8 gives exactly
// 0.20, which is not above MIN_PETROL_MS and is skipped. Pressure is averaged over every sample,
// even one with no counted time. An empty vector leaves both outputs untouched and returns false,
// so there is no division by zero.
bool CAutoSetup::averagesOf(const std::vector<diag_t>& samples, size_t channels, double& petrolMs,
                            double& pressureMean) {
    // A sample has eight channels; a larger injector count cannot read beyond them.
    channels = std::min<size_t>(channels, 8);
    double timeSum = 0;
    int timeCount = 0;
    double pressureSum = 0;
    for (const diag_t& sample : samples) {
        for (size_t j = 0; j < channels; ++j) {
            const double a = round2(sample.A(j) * SPIN_STEP_MS);
            const double b = round2(sample.B(j) * SPIN_STEP_MS);
            const double t = std::max(a, b);
            if (t > MIN_PETROL_MS) {
                timeSum += t;
                ++timeCount;
            }
        }
        pressureSum += pressureKpa(sample.pressure);
    }
    if (timeCount == 0) {
        return false;
    }
    petrolMs = timeSum / timeCount;
    pressureMean = pressureSum / static_cast<double>(samples.size());
    return true;
}

// r is a third of the element at index size/2 of the sorted copy, which is the upper of the two
// middle elements for an even count. A difference is kept while trunc((r − d) / r) stays below 10
// in magnitude. Example {0.6, 0.1, 0.05}: r ≈ 0.0333; 0.05 gives −0.5, truncated to 0, and is
// kept; 0.1 gives −2 and is kept; 0.6 gives about −17 and is dropped. The flags stay in input
// order.
std::vector<bool> CAutoSetup::acceptDifferences(const std::vector<double>& differences) {
    if (differences.empty()) {
        return {};
    }
    std::vector<double> sorted = differences;
    std::sort(sorted.begin(), sorted.end());
    const double r = sorted[sorted.size() / 2] / 3;
    std::vector<bool> accepted;
    for (double d : differences) {
        accepted.push_back(r == 0 || std::fabs(std::trunc((r - d) / r)) < ACCEPTANCE_BOUND);
    }
    return accepted;
}

// Above 6 ms the result is the "too large" text plus the larger-injector line. Below 1 ms, or
// above 3 ms up to 6 ms, it is the "outside the range" text followed by the smaller-injector or
// larger-injector advice. For example, 0.5 gets the smaller-injector line, 3.5 the larger one, and
// 2.0 nothing.
std::string CAutoSetup::adviceFor(double c) {
    const std::string value = translate("Wyliczona poprawka: ") + formatMs(c);
    if (c > MAX_CORRECTION_MS) {
        return value + translate(" ms jest za duża.") + "\n" +
               joinTranslated({"Poprawki powinny być z zakresu od 1ms do 3ms.",
                               "Należy zmienić wtryskiwacze na większe."});
    }
    const std::string outside =
        value + translate(" ms") + translate(" nie mieści się w zalecanym zakresie od 1ms do 3ms.");
    if (c < RECOMMENDED_MIN_MS) {
        return outside + "\n" + translate("Zalecana jest zmiana wtryskiwaczy na mniejsze.");
    }
    if (c > RECOMMENDED_MAX_MS) {
        return outside + "\n" + translate("Zalecana jest zmiana wtryskiwaczy na większe.");
    }
    return {};
}

// The cylinder count is the injector count capped at eight, or 4 when the count is 0, and only the
// first channelCount cylinders are read from the sample. A cylinder's LPG time is t plus 0.025 ms
// per step of the correction in the inj entry of whichever of A and B is larger: index 2j, or 2j+1
// when B is larger. For example, t = 3.00 with a correction of −4 gives 2.90.
std::vector<cylinderTimes_t> CAutoSetup::displayTimes(const diag_t& sample,
                                                      const settings_t& settings) {
    const uint32_t injCount = settings.m_devInfo.m_injCount;
    const size_t cylinders = injCount == 0 ? 4 : std::min<size_t>(injCount, 8);
    const size_t channels = std::min(channelCount(settings), cylinders);
    std::vector<cylinderTimes_t> times(cylinders);
    for (size_t j = 0; j < channels; ++j) {
        const double a = round2(sample.A(j) * SPIN_STEP_MS);
        const double b = round2(sample.B(j) * SPIN_STEP_MS);
        const injEntry_t& entry = b > a ? sample.inj[2 * j + 1] : sample.inj[2 * j];
        const double t = std::max(a, b);
        times[j] = {t, round2(t + SPIN_STEP_MS * signedCorrection(entry.correction))};
    }
    const uint8_t bits = settings.m_engineSignalBehavior;
    // Cylinders that were not read copy cylinder 0 under TYPE2, or alternate between cylinders 0
    // and 1 under TYPE1; TYPE2 is tested first here. With neither bit they stay zero, which only
    // happens when the injector count is 0.
    for (size_t j = channels; j < cylinders; ++j) {
        if (bits & ENGINE_SIGNAL_CONTROL_TYPE2) {
            times[j] = times[0];
        } else if (bits & ENGINE_SIGNAL_CONTROL_TYPE1) {
            times[j] = times[j % 2];
        }
    }
    return times;
}

// The result is reset before the change scope opens: the correction comes from the cached settings
// and counts as known only while the device is connected.
bool CAutoSetup::doWork() {
    m_result = autoSetupResult_t{};
    m_result.correctionInForce = m_device.settings().m_mainCorr;
    m_result.correctionKnown = m_device.isConnected();
    m_switched = false;
    m_linkLost = false;
    // Its many small writes are one change of the controller: one snapshot before the first.
    CLPGDevice::CChangeScope change(m_device, "autocal");
    try {
        return run();
    } catch (const IError& error) {
        // The port itself failed: no switch back is tried on it.
        m_linkLost = true;
        m_device.hooks().showMessage(translate("Błąd wykonania procedury autoustawiania") +
                                     "\n-CAutoSetupView::doWork()\n" + error.getMessage());
        finish(autoSetupEnd_t::failed);
        return false;
    } catch (...) {
        // The front end reports it; the controller is still put back into automatic mode.
        finish(autoSetupEnd_t::failed);
        throw;
    }
}

bool CAutoSetup::run() {
    settings_t& record = m_device.settings();
    // Declining the mounting dialog, or failing its write, ends the run here before running is
    // set, so no finish, observer notice or journal entry follows.
    if (!checkMountData()) {
        return false;
    }
    m_n = samplesAfterSwitch();
    m_running = true;
    m_counter = 0;
    m_observer->runningChanged(true);
    setProgress(0);

    // A stop requested while this box was up is honoured before anything is read from the
    // controller.
    m_device.hooks().showInformation(translate("Ustal stabilne obroty"));
    if (!m_running) {
        return stopped();
    }
    if (!m_device.readSettings()) {
        return fail(READ_FAILED);
    }
    // The freshly read correction becomes both the "before" value and the one in force. The
    // settings are written once before any switch, so a failed write ends the run without a switch
    // back.
    double c = record.m_mainCorr;
    m_result.correctionInForce = c;
    m_result.correctionKnown = true;
    m_result.correctionBefore = c;
    m_result.correctionBeforeKnown = true;
    if (!writeSettingsOr(WRITE_FAILED)) {
        return false;
    }
    showCorrection();

    // The reducer pressure on LPG, for the pressure reference and the switch pressure.
    double petrolMs = 0;
    double pressure = 0;
    // The engine first settles on petrol. measure then switches to LPG and averages, and only its
    // pressure is used here; the petrol time it returns is not used.
    if (const step_t step = switchAndWait(false); step != step_t::ok) {
        return step == step_t::failed ? fail(PETROL_FAILED) : stopped();
    }
    if (const step_t step = measure(true, petrolMs, pressure); step != step_t::ok) {
        return step == step_t::failed ? false : stopped();
    }
    m_observer->pressureMeasured(pressure);
    // For example, 100.4 kPa gives a reference of 100 and a switch pressure of round(60.24) = 60.
    record.m_pressureRef = roundHalfAway(pressure);
    record.m_switchPressure = roundHalfAway(SWITCH_PRESSURE_FACTOR * pressure);
    record.m_pressureGain = 1.0;
    m_switched = true;
    // The car goes back to petrol before the write, and a failed switch here is reported with the
    // petrol error.
    if (!m_device.workGas()) {
        return fail(PETROL_FAILED);
    }
    if (!writeSettingsOr(WRITE_FAILED)) {
        return false;
    }

    for (int k = 0; k < CYCLES; ++k) {
        double tp = 0;
        double tl = 0;
        if (const step_t step = measure(false, tp, pressure); step != step_t::ok) {
            return step == step_t::failed ? false : stopped();
        }
        if (const step_t step = measure(true, tl, pressure); step != step_t::ok) {
            return step == step_t::failed ? false : stopped();
        }
        // Only cycle 0 changes the correction inside the loop; the later cycles only record their
        // d for the final average.
        const double d = tl - tp;
        m_result.differences.push_back(d);
        m_observer->cycleMeasured(k, tp, tl, d);
        if (k != 0) {
            continue;
        }
        // Cycle 0 applies its difference at once, so that the others measure what remains.
        c = quantizeTime(c + d);
        // A negative result means the correction cannot absorb the gap: the box is built from
        // TOO_SMALL_LINES and the run ends as failed, with no further write.
        if (c < 0) {
            std::string box;
            for (const char* line : TOO_SMALL_LINES) {
                box += (box.empty() ? "" : "\n") + translate(line);
            }
            m_device.hooks().showError(box);
            finish(autoSetupEnd_t::failed);
            return false;
        }
        // The advice is judged on the unclamped value, while the controller gets at most 6 ms; for
        // example, c = 7.2 writes 6 and advises larger injectors.
        m_result.advice = adviceFor(c);
        record.m_mainCorr = quantizeTime(std::min(c, MAX_CORRECTION_MS));
        if (!writeSettingsOr(WRITE_FAILED)) {
            return false;
        }
        showCorrection();
    }

    // All accepted differences, cycle 0's included, are averaged and added to the correction now
    // in the settings; the sum is quantized and clamped to 0..6 ms. If none is accepted, the run
    // fails instead of writing.
    m_result.accepted = acceptDifferences(m_result.differences);
    double sum = 0;
    int accepted = 0;
    for (size_t i = 0; i < m_result.differences.size(); ++i) {
        if (m_result.accepted[i]) {
            sum += m_result.differences[i];
            ++accepted;
        }
    }
    if (accepted == 0) {
        return fail(ALL_REJECTED);
    }
    record.m_mainCorr =
        std::clamp(quantizeTime(sum / accepted + record.m_mainCorr), 0.0, MAX_CORRECTION_MS);
    setProgress(PROGRESS_BEFORE_WRITE);
    if (!writeSettingsOr(WRITE_FAILED)) {
        return false;
    }
    showCorrection();
    setProgress(100);
    finish(autoSetupEnd_t::completed);
    // The advice warning comes after finish, so the controller has already been sent back to
    // automatic when it shows.
    if (!m_result.advice.empty()) {
        m_device.hooks().showWarning(m_result.advice);
    }
    return true;
}

// The dialog runs only while the controller holds no mounting date. It gets a copy prefilled with
// today's date and the device's service name, and only the date, service, injector size and engine
// are copied back, and only after the dialog is confirmed.
bool CAutoSetup::checkMountData() {
    devInfo_t& info = m_device.settings().m_devInfo;
    if (!info.m_mountDate.empty()) {
        return true;
    }
    devInfo_t entered = info;
    entered.m_mountDate = todayText();
    entered.m_mountService = m_device.getMountServiceName();
    if (!m_device.hooks().editMountData(entered)) {
        m_result.end = autoSetupEnd_t::stopped;
        return false;
    }
    info.m_mountDate = entered.m_mountDate;
    info.m_mountService = entered.m_mountService;
    info.m_injSize = entered.m_injSize;
    info.m_engine = entered.m_engine;
    if (!m_device.writeMountData()) {
        m_device.hooks().showError(translate(PLAIN_WRITE_FAILED));
        m_result.end = autoSetupEnd_t::failed;
        return false;
    }
    // The dialog is asked only while the controller holds no mounting data: the name was entered.
    m_device.rememberMountService(info.m_mountService, true);
    return true;
}

// m_switched is set before the attempt, so even a failed switch makes finish try automatic mode.
CAutoSetup::step_t CAutoSetup::switchAndWait(bool lpg) {
    m_switched = true;
    if (!(lpg ? m_device.workLPG() : m_device.workGas())) {
        return step_t::failed;
    }
    return waitSamples(m_n) ? step_t::ok : step_t::stopped;
}

// A switch, the settling samples and one averaging; every failure has shown its box.
CAutoSetup::step_t CAutoSetup::measure(bool lpg, double& petrolMs, double& pressureKpa) {
    // A failed switch shows its box here; a stop returns without a box, and the caller passes it
    // to stopped().
    if (const step_t step = switchAndWait(lpg); step != step_t::ok) {
        if (step == step_t::failed) {
            fail(lpg ? LPG_FAILED : PETROL_FAILED);
        }
        return step;
    }
    if (sampleAverages(petrolMs, pressureKpa)) {
        return step_t::ok;
    }
    // sampleAverages also fails when the link was lost without a stop. In that case m_running is
    // still set, so fail is called, and it shows the link message rather than the time error
    // because m_linkLost is set.
    if (!m_running) {
        return step_t::stopped;
    }
    fail(TIME_FAILED);
    return step_t::failed;
}

// The buffer is cleared first, so n counts only samples that arrive after this call. largest keeps
// the highest count seen, so a count that later shrinks still counts toward n. The poll interval
// is at least 1 ms. On success the samples seen are added to m_counter; on a stop or a lost link
// nothing is added.
bool CAutoSetup::waitSamples(int n) {
    CDiagData& buffer = m_device.diagData();
    buffer.clear();
    size_t largest = 0;
    const auto poll = std::chrono::milliseconds(std::max(1, m_device.timing().waitStepMs));
    for (;;) {
        m_device.hooks().pumpMessages();
        if (!m_running) {
            return false;
        }
        // A controller lost on the way sends no more samples: the wait would never end.
        if (!m_device.isConnected()) {
            m_linkLost = true;
            return false;
        }
        largest = std::max(largest, buffer.count());
        std::this_thread::sleep_for(poll);
        setProgress(progressPercent(m_counter + static_cast<double>(largest), m_n));
        if (largest >= static_cast<size_t>(n)) {
            break;
        }
    }
    m_counter += static_cast<double>(largest);
    return true;
}

// Waits for 40 fresh samples, then copies the whole buffer, which may hold more than 40 by the
// time of the copy.
bool CAutoSetup::sampleAverages(double& petrolMs, double& pressureKpa) {
    if (!waitSamples(SAMPLES_PER_AVERAGE)) {
        return false;
    }
    std::vector<diag_t> samples;
    const CDiagData& buffer = m_device.diagData();
    buffer.copyRange(samples, 0, buffer.count());
    return averagesOf(samples, channelCount(m_device.settings()), petrolMs, pressureKpa);
}

double CAutoSetup::stepMainCorrection(int delta, double fieldMs) {
    const double v = quantizeTime(fieldMs - delta * SPIN_STEP_MS);
    if (v < 0 || v > MAX_CORRECTION_MS) {
        return fieldMs;
    }
    m_observer->correctionShown(v);
    m_device.settings().m_mainCorr = quantizeTime(v);
    if (!m_device.writeSettings()) {
        m_device.hooks().showError(translate(PLAIN_WRITE_FAILED));
    }
    return v;
}

// writeUncertain is set only when a write fails and is not cleared until the next doWork;
// correctionInForce follows successful writes only.
bool CAutoSetup::writeSettingsOr(const char* failure) {
    if (!m_device.writeSettings()) {
        m_result.writeUncertain = m_device.lastWriteEnd() == writeEnd_t::unanswered;
        return fail(failure);
    }
    m_result.correctionInForce = m_device.settings().m_mainCorr;
    m_result.correctionKnown = true;
    return true;
}

bool CAutoSetup::fail(const char* message) {
    // A controller lost during a wait says so rather than blaming the step.
    m_device.hooks().showError(translate(m_linkLost ? LINK_LOST : message));
    finish(autoSetupEnd_t::failed);
    return false;
}

// A stop caused by a lost link is reported as a failure with the link message; only a genuine stop
// ends as stopped.
bool CAutoSetup::stopped() {
    if (m_linkLost) {
        return fail(LINK_LOST);
    }
    finish(autoSetupEnd_t::stopped);
    return false;
}

// m_switched is cleared before the switch, so a second finish does not switch again; that case
// arises, for example, when doWork's catch-all runs after a completed run.
void CAutoSetup::finish(autoSetupEnd_t end) {
    m_result.end = end;
    m_result.linkLost = m_linkLost;
    // The controller goes back to automatic mode whatever happened; a failure is noted only.
    // After a failure the short presence test goes first: on a dead line the switches' own
    // attempts would only wait out their time-outs for many seconds.
    if (m_switched) {
        m_switched = false;
        // Presence is tested only when the link may be gone. If the device is absent, linkLost is
        // set and workAuto is not attempted. A success, or no switch at all, leaves
        // leftInAutomatic at its default of true.
        const bool mayBeGone =
            m_linkLost || !m_device.isConnected() || end == autoSetupEnd_t::failed;
        try {
            m_result.linkLost = mayBeGone && !m_device.testPresence();
            m_result.leftInAutomatic = !m_result.linkLost && m_device.workAuto();
        } catch (const IError&) {
            // The port itself failed: whatever ended the run is what the user hears about.
            m_result.leftInAutomatic = false;
            m_result.linkLost = true;
        }
        if (!m_result.leftInAutomatic) {
            m_result.leftIn = m_device.lastSwitch();
        }
    }
    // running is cleared before the journal entry and runningChanged(false), so a page that
    // refreshes then sees isRunning() false; progress then goes back to 0.
    m_running = false;
    noteInJournal();
    m_observer->runningChanged(false);
    setProgress(0);
}

// Any end other than completed or stopped, none included, is journalled as failed.
void CAutoSetup::noteInJournal() {
    CSessionJournal::calibrationEntry_t entry;
    entry.kind = CSessionJournal::calibration_t::idle;
    entry.end =
        m_result.end == autoSetupEnd_t::completed ? CSessionJournal::calibrationEnd_t::completed
        : m_result.end == autoSetupEnd_t::stopped ? CSessionJournal::calibrationEnd_t::stopped
                                                  : CSessionJournal::calibrationEnd_t::failed;
    entry.correctionKnown = m_result.correctionKnown;
    entry.mainCorrectionMs = m_result.correctionInForce;
    entry.correctionBeforeKnown = m_result.correctionBeforeKnown;
    entry.mainCorrectionBeforeMs = m_result.correctionBefore;
    entry.leftInAutomatic = m_result.leftInAutomatic;
    m_device.journal().noteCalibration(entry);
}

// Because progress is clamped here, progressPercent can stay unclamped, and a count past 100 from
// extra samples shows as 100.
void CAutoSetup::setProgress(int percent) {
    m_observer->progressChanged(std::clamp(percent, 0, 100));
}

void CAutoSetup::showCorrection() {
    m_observer->correctionShown(m_device.settings().m_mainCorr);
}
