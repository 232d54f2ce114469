/*
 * Runs two calibrations from the command line: autocal drives CAutoSetup through terminal hooks,
 * and driveMap gathers an injection map on petrol and then on LPG and may write its corrections.
 * CCalibrationHooks turns the procedure's boxes, question and progress into lines on the error
 * stream, and turns Ctrl-C into a stop. CHooksScope and CReaderScope put the tool's hooks back and
 * stop the diagnostics reader on every return path. Each command prints its result as JSON or text
 * and returns an exit status that also fails when the car was not put back in automatic.
 */
#include "cli/calibrationcommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "calibration/autosetup.h"
#include "cli/controllercommands.h"
#include "cli/exitstatus.h"
#include "cli/jsonwriter.h"
#include "cli/textwriter.h"
#include "multilang/translate.h"

namespace {

using clock_t_ = std::chrono::steady_clock;

constexpr int BAR_WIDTH = 40;
constexpr int PLAIN_STEP = 5;  // percent between plain progress lines
// This is how long startReader waits for the first diagnostic sample; it goes on without one.
constexpr auto FIRST_SAMPLE_WAIT = std::chrono::seconds(3);

std::string formatKpa(double kPa) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", kPa);
    return text;
}

std::string formatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// The lines of a text without the internal where lines ("-CAutoSetupView::doWork()").
std::string withoutWhere(const std::string& text) {
    std::string kept;
    size_t start = 0;
    // start may equal the size, so a last line without a newline is still read; find's npos is
    // clamped to the size.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // A where line starts with '-' and contains "::". For example, the lines Error,
        // -CAutoSetupView::doWork() and Retry become "Error: Retry"; empty lines are dropped too.
        const bool where = line.rfind("-", 0) == 0 && line.find("::") != std::string::npos;
        if (!where && !line.empty()) {
            kept += (kept.empty() ? "" : ": ") + line;
        }
        start = end + 1;
    }
    return kept;
}

// What the procedure asks of a terminal user while it runs: its boxes as lines on the error
// stream, its question answered on the input (or by --yes), and Ctrl-C as its "Stop" button.
class CCalibrationHooks : public IUserHooks, public IAutoSetupObserver {
  public:
    // io and interrupt are held by reference and must outlive the hooks.
    CCalibrationHooks(CCliHooks& cli, const calibrationIo_t& io, bool yes,
                      const CInterruptSignal& interrupt)
        : m_cli(cli), m_io(io), m_yes(yes), m_interrupt(interrupt) {}

    void setProcedure(CAutoSetup* procedure) { m_procedure = procedure; }
    bool unanswered() const { return m_unanswered; }

    void showWait(const std::string& text) override { m_cli.showWait(text); }
    void showError(const std::string& text) override {
        // Each output first ends a progress bar left on the line, so the message starts on a line
        // of its own.
        endBar();
        m_cli.showError(text);
    }
    // An error of the hierarchy comes with the procedure's where text for the desktop's box;
    // people at a terminal get the message alone.
    void showMessage(const std::string& text) override { showError(withoutWhere(text)); }
    void showWarning(const std::string& text) override {
        endBar();
        m_cli.report(text);
    }
    void showInformation(const std::string& text) override {
        endBar();
        // With --yes the message is only reported, and the procedure goes on without waiting.
        if (m_yes) {
            m_cli.report(text);
            return;
        }
        m_io.err << CCliHooks::PROGRAM << ": " << text << " ["
                 << translate("Naciśnij Enter, aby kontynuować") << "] " << std::flush;
        // No line stops the procedure. m_unanswered is set only when the input ended without
        // Ctrl-C, so autocal can suggest --yes.
        if (!waitForLine()) {
            m_io.err << "\n";
            m_unanswered = !m_interrupt.raised();
            stopProcedure();
        }
    }
    void pumpMessages() override {
        // Polls the interrupt; a raised one stops the procedure.
        if (m_interrupt.raised()) {
            stopProcedure();
        }
    }

    void runningChanged(bool running) override {
        m_running = running;
        if (!running) {
            endBar();
        }
    }
    void progressChanged(int percent) override {
        // The bar's return to 0 at the end means nothing on a terminal.
        if (!m_io.progress || !m_running || percent == m_percent) {
            return;
        }
        // m_percent starts at -1, so a first 0 is drawn while repeated values are skipped.
        m_percent = percent;
        if (m_io.terminal) {
            // For example, 37 % fills 37 * 40 / 100 = 14 of the 40 cells, and \r redraws the bar
            // in place.
            const int done = percent * BAR_WIDTH / 100;
            m_io.err << "\r[" << std::string(static_cast<size_t>(done), '#')
                     << std::string(static_cast<size_t>(BAR_WIDTH - done), ' ') << "] " << percent
                     << " %" << std::flush;
            m_barShown = true;
        } else if (percent / PLAIN_STEP != m_lastPlain / PLAIN_STEP && percent != 0) {
            m_lastPlain = percent;
            m_io.err << CCliHooks::PROGRAM << ": " << translate("Postęp") << ": " << percent
                     << " %\n"
                     << std::flush;
        }
    }
    void pressureMeasured(double kPa) override {
        if (!m_io.progress) {
            return;
        }
        endBar();
        m_cli.report(translate("Ciśnienie reduktora") + ": " + formatKpa(kPa) + " kPa");
    }
    void cycleMeasured(int cycle, double petrolMs, double lpgMs, double differenceMs) override {
        if (!m_io.progress) {
            return;
        }
        endBar();
        // cycle counts from 0 and is shown from 1.
        m_cli.report(translate("Cykl") + " " + std::to_string(cycle + 1) + ": " +
                     translate("Benzyna") + " " + formatMs(petrolMs) + " ms, LPG " +
                     formatMs(lpgMs) + " ms, " + translate("różnica") + " " +
                     formatMs(differenceMs) + " ms");
    }

    void endBar() {
        if (m_barShown) {
            // Ends the in-place bar's line once, so the text that follows does not overwrite it.
            m_io.err << "\n" << std::flush;
            m_barShown = false;
        }
    }

  private:
    void stopProcedure() {
        if (m_procedure) {
            m_procedure->stop();
        }
    }

    // A line from the input; false at its end or on Ctrl-C.
    bool waitForLine() {
        // On standard input the interrupt's wait comes first, so Ctrl-C can end the wait; other
        // streams are read directly.
        if (&m_io.in == &std::cin && !m_interrupt.waitForInput()) {
            return false;
        }
        std::string line;
        return static_cast<bool>(std::getline(m_io.in, line));
    }

    CCliHooks& m_cli;
    const calibrationIo_t& m_io;
    bool m_yes;
    const CInterruptSignal& m_interrupt;
    CAutoSetup* m_procedure = nullptr;
    bool m_unanswered = false;
    bool m_running = false;
    int m_percent = -1;
    int m_lastPlain = 0;
    bool m_barShown = false;
};

// The device's hooks for as long as a command runs, the tool's own ones restored after.
class CHooksScope {
  public:
    CHooksScope(CLPGDevice& device, IUserHooks& hooks, IUserHooks& restore)
        : m_device(device), m_restore(restore) {
        m_device.setHooks(&hooks);
    }
    // On every way out of the command the device gets restore back, not whatever it held before.
    ~CHooksScope() { m_device.setHooks(&m_restore); }
    CHooksScope(const CHooksScope&) = delete;
    CHooksScope& operator=(const CHooksScope&) = delete;

  private:
    CLPGDevice& m_device;
    IUserHooks& m_restore;
};

// The reader runs while the object lives.
class CReaderScope {
  public:
    explicit CReaderScope(CLPGDevice& device) : m_device(device) {}
    // Stops the diagnostics reader whether or not startReader got it running, so the scope is
    // built before startReader is called.
    ~CReaderScope() { m_device.stopDiagnostics(); }
    CReaderScope(const CReaderScope&) = delete;
    CReaderScope& operator=(const CReaderScope&) = delete;

  private:
    CLPGDevice& m_device;
};

// The map for people: the summary as key lines, then one table row per band.
std::string mapText(const CCliValue& value) {
    // Every member but bands goes through CTextWriter as key lines; bands become the table below.
    CCliValue summary = CCliValue::object();
    for (const CCliValue::member_t& member : value.members()) {
        if (member.first != "bands") {
            summary.add(member.first, member.second);
        }
    }
    std::string text = CTextWriter::write(summary);
    char line[160];
    std::snprintf(line, sizeof line, "%-10s %10s %6s %6s %8s  %s\n", translate("Zakres").c_str(),
                  translate("Korekta").c_str(), translate("Tabela").c_str(),
                  translate("Przedziały").c_str(), translate("Próbki").c_str(),
                  translate("Podciśnienie [kPa]").c_str());
    text += line;
    for (const CCliValue& band : value.find("bands")->elements()) {
        const int64_t from = band.find("from_ms")->asInteger();
        // Band j covers petrol times of j to j + 1 ms, and the band from 19 reads "19+ ms".
        const std::string range =
            std::to_string(from) + (from + 1 < 20 ? "-" + std::to_string(from + 1) : "+") + " ms";
        const CCliValue* vacuumFrom = band.find("vacuum_from_kpa");
        // A band without bins has null vacuum bounds and shows "-".
        const std::string vacuum =
            vacuumFrom->kind() == CCliValue::kind_t::null
                ? std::string("-")
                : vacuumFrom->scalarText() + "-" + band.find("vacuum_to_kpa")->scalarText();
        const std::string note = band.find("extrapolated")->asBoolean()
                                     ? " (" + translate("przeniesiona z sąsiedniego zakresu") + ")"
                                     : "";
        // %+10d shows the correction with its sign, for example +7 or -3.
        std::snprintf(line, sizeof line, "%-10s %+10d %6d %6d %8d  %s%s\n", range.c_str(),
                      static_cast<int>(band.find("correction")->asInteger()),
                      static_cast<int>(band.find("table")->asInteger()),
                      static_cast<int>(band.find("bins")->asInteger()),
                      static_cast<int>(band.find("samples")->asInteger()), vacuum.c_str(),
                      note.c_str());
        text += line;
    }
    return text;
}

CCliValue autocalValue(const autoSetupResult_t& result, const settings_t& record) {
    CCliValue cycles = CCliValue::array();
    for (size_t k = 0; k < result.differences.size(); ++k) {
        CCliValue cycle = CCliValue::object();
        cycle.add("difference_ms", CCliValue::number(result.differences[k]));
        // A cycle without an accepted flag gets null.
        cycle.add("accepted", k < result.accepted.size() ? CCliValue::boolean(result.accepted[k])
                                                         : CCliValue());
        cycles.push(std::move(cycle));
    }
    CCliValue value = CCliValue::object();
    // These are the record's values after the procedure, with null advice when there is none.
    value.add("cycles", std::move(cycles))
        .add("main_correction_ms", CCliValue::number(record.m_mainCorr))
        .add("pressure_ref_kpa", CCliValue::number(record.m_pressureRef))
        .add("switch_pressure_kpa", CCliValue::number(record.m_switchPressure))
        .add("pressure_gain", CCliValue::number(record.m_pressureGain))
        .add("advice", result.advice.empty() ? CCliValue() : CCliValue::text(result.advice));
    return value;
}

}  // namespace

CCalibrationCommands::CCalibrationCommands(CLPGDevice& device, CCliHooks& hooks, calibrationIo_t io)
    : m_device(device), m_hooks(hooks), m_io(io) {}

bool CCalibrationCommands::startReader(CLPGThreadManager& manager) {
    // Demo devices skip the availability check; both failures give the same message.
    if (!m_device.isDemo() && !m_device.diagnosticsAvailable()) {
        m_hooks.report(translate("Błąd - Brak diagnostyki!"));
        return false;
    }
    if (!m_device.startDiagnostics(manager)) {
        m_hooks.report(translate("Błąd - Brak diagnostyki!"));
        return false;
    }
    // Polls every waitStepMs for up to 3 s, and returns true even when no sample arrived.
    const auto deadline = clock_t_::now() + FIRST_SAMPLE_WAIT;
    while (m_device.diagData().count() == 0 && clock_t_::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_device.timing().waitStepMs));
    }
    return true;
}

bool CCalibrationCommands::backToAutomatic() {
    if (m_device.workAuto()) {
        return true;
    }
    m_hooks.report(translate("Błąd - Nie można przełączyć na tryb automatyczny!"));
    // This result is built only to word where the car was left, from the device's last switch.
    autoSetupResult_t left;
    left.leftInAutomatic = false;
    left.leftIn = m_device.lastSwitch();
    m_hooks.report(left.notRestoredText());
    return false;
}

void CCalibrationCommands::reportUncertainWrite() {
    // Only a write that got no answer is reported, since the controller may or may not hold the
    // new settings.
    if (m_device.lastWriteEnd() == writeEnd_t::unanswered) {
        m_hooks.report(CControllerCommands::uncertainState("settings"));
    }
}

int CCalibrationCommands::autocal(bool yes, const CInterruptSignal& interrupt) {
    // An empty mount date ends with a usage status before the reader starts or anything is
    // switched.
    if (m_device.settings().m_devInfo.m_mountDate.empty()) {
        m_hooks.report(
            translate("Dane montażowe są puste; najpierw ustaw je poleceniem mount --set"));
        return EXIT_STATUS_USAGE;
    }
    // The hooks change before the reader starts and come back after it has ended: the reader
    // reaches them from its own thread.
    CCalibrationHooks hooks(m_hooks, m_io, yes, interrupt);
    const CHooksScope scope(m_device, hooks, m_hooks);
    CLPGThreadManager manager;
    // The reader is declared after the hooks scope and the manager, so on return it stops first,
    // and then the manager and the hooks go.
    CReaderScope reader(m_device);
    if (!startReader(manager)) {
        return EXIT_STATUS_FAILED;
    }
    CAutoSetup procedure(m_device, &hooks);
    // Lets the hooks stop the procedure on Ctrl-C or on an unanswered question.
    hooks.setProcedure(&procedure);
    const bool completed = procedure.doWork();
    // A bar still on its line is ended before the reports below.
    hooks.endBar();
    const autoSetupResult_t& result = procedure.result();
    // This is reported even after a completed run, and the exit status below fails too.
    if (!result.leftInAutomatic) {
        m_hooks.report(translate("Błąd - Nie można przełączyć na tryb automatyczny!"));
        m_hooks.report(result.notRestoredText());
    }
    if (result.writeUncertain) {
        m_hooks.report(CControllerCommands::uncertainState("settings"));
    }
    if (!completed) {
        m_hooks.report(result.inForceText());
        // An interrupt decides the status over an unanswered question.
        if (interrupt.raised()) {
            m_hooks.report(translate("Przerwano"));
            return EXIT_STATUS_INTERRUPTED;
        }
        if (hooks.unanswered()) {
            m_hooks.report(translate("Brak odpowiedzi; użyj --yes"));
        }
        return EXIT_STATUS_FAILED;
    }
    const CCliValue value = autocalValue(result, m_device.settings());
    // The output stream's state is tested after the write, so a failed output also fails the
    // command.
    m_io.out << (m_io.json ? CJsonWriter::write(value) + "\n" : CTextWriter::write(value))
             << std::flush;
    // A car left on one fuel is no finished calibration.
    return m_io.out && result.leftInAutomatic ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED;
}

CCalibrationCommands::driven_t CCalibrationCommands::drive(CMapCreate& create, unsigned seconds,
                                                           const char* phase,
                                                           const CInterruptSignal& interrupt) {
    // Gathers for the given seconds, taking all buffered samples on each poll, and stops early on
    // an interrupt or on any sample lost since the call began.
    const auto start = clock_t_::now();
    const unsigned lostBefore = m_device.samplesLost();
    const auto end = start + std::chrono::seconds(seconds);
    // At least 1 ms passes between polls, so a waitStepMs of 0 does not spin.
    const auto poll = std::chrono::milliseconds(std::max(1, m_device.timing().waitStepMs));
    long shown = -1;
    // Samples from before the switch still carry the other fuel's mode and go to its cells.
    while (clock_t_::now() < end) {
        if (interrupt.raised()) {
            return driven_t::interrupted;
        }
        // Counts frozen at a silent controller would pass for a drive: stop at once.
        if (m_device.samplesLost() != lostBefore) {
            // What is buffered is still gathered before stopping, and a terminal's progress line
            // is ended.
            create.gatherBuffered();
            if (m_io.terminal) {
                m_io.err << "\n" << std::flush;
            }
            return driven_t::sampleLost;
        }
        create.gatherBuffered();
        const long elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(clock_t_::now() - start).count();
        // At most one progress line is written per elapsed second: redrawn with \r on a terminal,
        // a new line otherwise.
        if (m_io.progress && elapsed != shown) {
            shown = elapsed;
            const std::string line =
                translate(phase) + ": " + std::to_string(elapsed) + "/" + std::to_string(seconds) +
                " s, " + translate("wartości na benzynie") + " " +
                std::to_string(create.map().petrolCount()) + ", " + translate("wartości na LPG") +
                " " + std::to_string(create.map().lpgCount());
            m_io.err << (m_io.terminal ? "\r" : "") << CCliHooks::PROGRAM << ": " << line
                     << (m_io.terminal ? "" : "\n") << std::flush;
        }
        std::this_thread::sleep_for(poll);
    }
    // Samples that arrived during the last poll's sleep are taken too.
    create.gatherBuffered();
    if (m_io.terminal && m_io.progress) {
        m_io.err << "\n" << std::flush;
    }
    return driven_t::done;
}

int CCalibrationCommands::driveMap(unsigned seconds, bool write,
                                   const CInterruptSignal& interrupt) {
    CLPGThreadManager manager;
    CReaderScope reader(m_device);
    if (!startReader(manager)) {
        return EXIT_STATUS_FAILED;
    }
    CMapCreate create(m_device);
    // Each failed switch or start tries backToAutomatic before failing.
    if (!m_device.workGas()) {
        m_hooks.report(translate("Błąd - Nie można przełączyć na benzynę!"));
        backToAutomatic();
        return EXIT_STATUS_FAILED;
    }
    if (!create.startDriving()) {
        backToAutomatic();
        return EXIT_STATUS_FAILED;
    }
    driven_t driven = drive(create, seconds, "Jazda na benzynie", interrupt);
    // The LPG switch and drive happen only after a petrol drive that ran its full time.
    if (driven == driven_t::done && !m_device.workLPG()) {
        m_hooks.report(translate("Błąd - Nie można przełączyć na LPG!"));
        backToAutomatic();
        return EXIT_STATUS_FAILED;
    }
    if (driven == driven_t::done) {
        driven = drive(create, seconds, "Jazda na LPG", interrupt);
    }
    create.stopDriving();
    if (driven == driven_t::sampleLost) {
        // A controller that stopped answering takes no switch either; every attempt would only
        // wait out its time-out. The user is told what the car may be left on.
        m_hooks.report(translate("Błąd komunikacji") + ". " +
                       autoSetupResult_t::stayText(m_device.lastSwitch(), true));
        return EXIT_STATUS_FAILED;
    }
    // The switch back comes before the interrupted exit, so Ctrl-C still leaves the car in
    // automatic when the controller takes the switch.
    const bool restored = backToAutomatic();
    if (driven == driven_t::interrupted) {
        if (m_io.terminal && m_io.progress) {
            m_io.err << "\n";  // ends the progress line redrawn in place
        }
        m_hooks.report(translate("Przerwano"));
        return EXIT_STATUS_INTERRUPTED;
    }
    const mapConfidence_t confidence = create.confidence();
    if (confidence.thin) {
        m_hooks.report(translate("Mapa ma za mało danych; jej korekty są niepewne."));
    }
    // The table is taken before computeAndWrite, which adds the corrections to the record in
    // place; read afterwards, they would be counted twice.
    const std::array<double, SETUP_TIMES_COUNT> table = create.proposedTable();
    bool written = false;
    if (write) {
        if (!create.computeAndWrite()) {
            reportUncertainWrite();
            return EXIT_STATUS_FAILED;
        }
        written = true;
    } else {
        m_hooks.report(translate("Korekty nie zostały wpisane; użyj --write"));
    }
    const CCliValue value = mapValue(create, table, written);
    m_io.out << (m_io.json ? CJsonWriter::write(value) + "\n" : mapText(value)) << std::flush;
    // A written map still fails the command when the car was not put back in automatic.
    return m_io.out && restored ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED;
}

CCliValue CCalibrationCommands::mapValue(const CMapCreate& create,
                                         const std::array<double, SETUP_TIMES_COUNT>& table,
                                         bool written) {
    // The confidence is computed again here from the same map.
    const mapConfidence_t confidence = create.confidence();
    CCliValue bands = CCliValue::array();
    for (size_t j = 0; j < SETUP_TIMES_COUNT; ++j) {
        const slotConfidence_t& slot = confidence.bands[j];
        CCliValue band = CCliValue::object();
        // table is the entry truncated toward zero to an integer.
        band.add("from_ms", CCliValue::integer(static_cast<int64_t>(j)))
            .add("correction", CCliValue::integer(slot.correction))
            .add("table", CCliValue::integer(static_cast<int64_t>(table[j])))
            .add("bins", CCliValue::integer(slot.bins))
            .add("samples", CCliValue::integer(slot.samples))
            .add("vacuum_from_kpa",
                 slot.bins > 0 ? CCliValue::number(slot.vacuumFromKpa) : CCliValue())
            .add("vacuum_to_kpa", slot.bins > 0 ? CCliValue::number(slot.vacuumToKpa) : CCliValue())
            .add("extrapolated", CCliValue::boolean(slot.extrapolated));
        bands.push(std::move(band));
    }
    CCliValue value = CCliValue::object();
    value.add("petrol_values", CCliValue::integer(create.map().petrolCount()))
        .add("lpg_values", CCliValue::integer(create.map().lpgCount()))
        .add("usable_bins", CCliValue::integer(confidence.usableBins))
        .add("measured_bands", CCliValue::integer(confidence.measuredSlots))
        .add("thin", CCliValue::boolean(confidence.thin))
        .add("written", CCliValue::boolean(written))
        .add("bands", std::move(bands));
    return value;
}
