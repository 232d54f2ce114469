/*
 * Builds a simulated controller from parsed options and serves it. The constructor passes only the
 * baud rate to the runner. start() then loads the initial state into the model, routes the request
 * log, installs a clock-driven engine and the scripted faults, and creates the optional link. It
 * starts the runner's thread last, so nothing is served unless every earlier step succeeded.
 * stop() stops the runner before removing the link, and the destructor calls it; summary() reads
 * the model's state and the options.
 */
#include "sim/simprogram.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "data/cp1250.h"
#include "data/settingsfile.h"
#include "link/lpgdevice.h"

namespace {

// Stored as the presence word when diagnostics are turned off; summary() reports "no diagnostics"
// whenever the word differs from CLPGDevice::DIAGNOSTICS_ANSWER.
constexpr uint16_t NO_DIAGNOSTICS_WORD = 0;

// The silence time and serial key keep the simOptions_t defaults.
simOptions_t runnerOptions(const simProgramOptions_t& options) {
    simOptions_t runner;
    runner.baudRate = options.baudRate;
    return runner;
}

}  // namespace

// m_runner is built from m_options after the move, which works because m_options is declared
// before m_runner.
CSimProgram::CSimProgram(simProgramOptions_t options)
    : m_options(std::move(options)), m_runner(runnerOptions(m_options)) {}

CSimProgram::~CSimProgram() {
    stop();
}

bool CSimProgram::loadInitialState(std::string& error) {
    settings_t record;
    // A failed read returns before the model is touched.
    if (!m_options.settingsPath.empty() && !readSettingsFile(m_options.settingsPath, record)) {
        error = "cannot read the settings file " + m_options.settingsPath;
        return false;
    }
    const bool fromFile = !m_options.settingsPath.empty();
    // The file's record goes in first and each given option then overrides its own fields, so 6
    // injectors asked for on the command line win over a file's 4.
    m_runner.model().update([&](controllerState_t& state) {
        if (fromFile) {
            state.loadRecord(record);
        }
        if (m_options.serial) {
            state.serial = utf8ToCp1250(*m_options.serial, CSimCommandLine::MAX_SERIAL_LENGTH);
        }
        if (m_options.injectors) {
            state.injCount = static_cast<uint8_t>(*m_options.injectors);
            state.injectorMask = controllerState_t::maskOfChannels(*m_options.injectors);
        }
        if (m_options.errors) {
            state.errors = *m_options.errors;
        }
        if (m_options.noDiagnostics) {
            state.presenceWord = NO_DIAGNOSTICS_WORD;
        }
    });
    return true;
}

bool CSimProgram::start(std::string& error) {
    if (!loadInitialState(error)) {
        return false;
    }
    // A program runs for hours: its requests are kept only in the file asked for.
    m_runner.log().setLimit(0);
    if (!m_options.logPath.empty() && !m_runner.log().writeTo(m_options.logPath, error)) {
        return false;
    }
    // For people, the engine lives on the clock: pacing the line changes only how many
    // samples they see, not how fast the engine warms up or drives.
    engineConfig_t engine = m_options.engine;
    engine.time = engineTime_t::clock;
    m_runner.model().setSampleSource(std::make_unique<CEngineModel>(engine));
    // Cleared first so that the plan holds exactly the options' faults.
    m_runner.faults().clear();
    for (const fault_t& fault : m_options.faults) {
        m_runner.faults().add(fault);
    }
    if (!m_options.linkPath.empty() && !m_link.create(m_options.linkPath, devicePath(), error)) {
        return false;
    }
    m_runner.start();
    return true;
}

void CSimProgram::stop() {
    m_runner.stop();
    m_link.remove();
}

std::string CSimProgram::summary() const {
    // A copy, so every field below comes from the same state.
    const controllerState_t state = m_runner.model().state();
    std::string text = "orven-sim: LPG controller " + cp1250ToUtf8(state.serial) + " with " +
                       std::to_string(state.injCount) + " injectors on " + devicePath();
    if (!m_link.path().empty()) {
        text += " (link " + m_link.path() + ")";
    }
    const engineConfig_t& engine = m_options.engine;
    text += engine.pattern == enginePattern_t::driving ? "; engine driving" : "; engine idling";
    text += engine.warm ? " warm" : " from a cold start";
    text += ", seed " + std::to_string(engine.seed);
    // snprintf cuts the text at 64 bytes rather than writing past the buffer.
    char mismatch[64];
    std::snprintf(mismatch, sizeof mismatch, ", LPG injectors %.3f ms late, %.1f%% small at idle",
                  engine.mismatch.offsetMs, engine.mismatch.percentAt(3.5));
    text += mismatch;
    text += m_options.baudRate != 0 ? "; answers at " + std::to_string(m_options.baudRate) + " baud"
                                    : "; answers unpaced";
    if (!m_options.faults.empty()) {
        text += "; " + std::to_string(m_options.faults.size()) + " fault(s) scripted";
    }
    if (state.presenceWord != CLPGDevice::DIAGNOSTICS_ANSWER) {
        text += "; no diagnostics";
    }
    return text + ". Stop it with Ctrl+C.";
}
