/*
 * Facade of the controller. Each operation chooses its exchangeRule_t and goes through m_exchange,
 * or answers locally in demo or replay mode. Demo (m_demo) answers from CDemoDevice and accepts
 * writes. Replay sets both m_replay and m_demo; refusedInReplay stops writes, and reads otherwise
 * follow the demo branches. Writes set m_lastWriteEnd to notSent, then unanswered while on the
 * line, then answered on acknowledgement. Live writes of settings, mounting data, setup times and
 * the level sensor take a snapshot first. Results land in m_settings, the journal and the injector
 * memory.
 */
#include "link/lpgdevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>
#include <utility>

#include "data/devinfoframe.h"
#include "data/lambdatype.h"
#include "data/levelsensor.h"
#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "data/units.h"
#include "diag/deviceinput.h"
#include "link/cipher.h"
#include "link/waitwindow.h"
#include "multilang/translate.h"

namespace {

// A fixed-size view of an answer's first N payload bytes.
template <size_t N>
std::span<const uint8_t, N> payloadOf(const frameBuffer_t& buffer) {
    return std::span<const uint8_t, N>(buffer.data(), N);
}

}  // namespace

// The exchange uses the same port and mutex that discardInput and clearLineError lock directly.
CLPGDevice::CLPGDevice() : m_exchange(m_port, m_mutex) {}

CLPGDevice::~CLPGDevice() {
    stopDiagnostics();
    m_port.close();
}

void CLPGDevice::setHooks(IUserHooks* hooks) {
    // A null argument falls back to m_silentHooks, so m_hooks is never null.
    m_hooks = hooks ? hooks : &m_silentHooks;
    m_exchange.setHooks(m_hooks);
}

void CLPGDevice::setTiming(const linkTiming_t& timing) {
    m_exchange.setTiming(timing);
}

// ---- Connection -------------------------------------------------------------------------

bool CLPGDevice::connect() {
    // Starts true each connection, and testPresence later sets it from the controller's answer.
    m_diagnostics = true;
    buildDecoders();
    m_hooks->showSplash(translate("Łączenie ze sterownikiem..."));
    // Demonstration is offered only when no controller is found and the user agrees to it.
    if (!searchPorts() && m_hooks->askDemonstration()) {
        enterDemo();
    }
    m_hooks->closeSplash();
    return isConnected();
}

void CLPGDevice::enterDemo() {
    m_demo = true;
    m_connected = true;
    m_hooks->setConnectionIndicator(true);
    // With m_demo set, these reads fill identity and flags from the demo device, and readMountData
    // returns at once.
    readDevInfo();
    readFlags();
    readMountData();
}

void CLPGDevice::enterReplay(recording_t recording) {
    // In replay the identity comes from the recording. m_demo is set as well, so functions that
    // treat replay differently must check m_replay first.
    m_replay = std::make_unique<CReplayPlayer>(std::move(recording));
    m_replay->identity(m_settings.m_devInfo);
    m_journal.setController(m_settings.m_devInfo.m_serial);
    m_demo = true;
    m_connected = true;
    m_hooks->setConnectionIndicator(true);
}

bool CLPGDevice::refusedInReplay() {
    if (!m_replay) {
        return false;
    }
    m_hooks->showError(translate("Odtwarzanie nagrania: do sterownika nic nie jest wysyłane."));
    return true;
}

bool CLPGDevice::perform(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument,
                         const uint8_t* payload) {
    uint8_t length = 0;
    return m_exchange.perform(rule, answer, length, argument, payload);
}

bool CLPGDevice::performWrite(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument,
                              const uint8_t* payload) {
    // Counted before sending, so failed writes are counted too.
    ++m_writesSent;
    // Until the answer is in, the controller may or may not hold the request; an error of the
    // line thrown from the exchange leaves it so.
    m_lastWriteEnd = writeEnd_t::unanswered;
    if (!perform(rule, answer, argument, payload)) {
        return false;
    }
    m_lastWriteEnd = writeEnd_t::answered;
    return true;
}

bool CLPGDevice::testPresence() {
    frameBuffer_t answer{};
    if (!perform(exchanges::PRESENCE, answer)) {
        return false;
    }
    // The word at payload bytes 2–3 decides whether the diagnostic stream may start.
    m_diagnostics = getWord(answer.data() + 2) == DIAGNOSTICS_ANSWER;
    return true;
}

void CLPGDevice::discardInput() {
    // Demo mode has no port to purge.
    if (!m_demo) {
        CMutexGuard guard(&m_mutex);
        m_port.purgeIn();
    }
}

void CLPGDevice::clearLineError() {
    CMutexGuard guard(&m_mutex);
    m_port.clearCommError();
}

void CLPGDevice::connectionLost(int delayMs) {
    // The device is marked disconnected before reconnection is requested.
    m_connected = false;
    m_hooks->requestReconnect(delayMs);
}

// ---- Identity, flags, mounting data, counters ---------------------------------------------

bool CLPGDevice::readDevInfo() {
    devInfo_t& info = m_settings.m_devInfo;
    // Must come before the demo check, because replay also sets m_demo.
    if (m_replay) {
        // The recorded identity, set when the recording was opened, stays.
        return true;
    }
    if (m_demo) {
        CDemoDevice::identity(info);
        m_journal.setController(info.m_serial);
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_DEVINFO, answer)) {
        return false;
    }
    CCipher::block_t serial;
    // The serial number arrives enciphered at payload bytes 6 onward. It is deciphered with the
    // serial key before devInfoFromFrame reads it.
    std::copy_n(answer.begin() + 6, serial.size(), serial.begin());
    const CCipher cipher(m_values.serialKey());
    const CCipher::block_t plain = cipher.decipher(serial);
    devInfoFromFrame(payloadOf<DEVINFO_LENGTH>(answer), plain, info);
    m_journal.setController(info.m_serial);
    return true;
}

bool CLPGDevice::readFlags() {
    // The demonstration keeps these values.
    devFlags_t flags{3, 0, CONTROLLER_CLOCK_HZ};
    if (!m_demo) {
        frameBuffer_t answer{};
        if (!perform(exchanges::READ_FLAGS, answer)) {
            return false;
        }
        flags = flagsFromFrame(payloadOf<FLAGS_LENGTH>(answer));
        // The controllers served all run at 40 kHz, whatever they report.
        flags.clock = CONTROLLER_CLOCK_HZ;
    }
    m_settings.m_devInfo.m_flags = flags;
    // Both paths set the clock to CONTROLLER_CLOCK_HZ.
    setControllerClock(flags.clock);
    return true;
}

bool CLPGDevice::readMountData() {
    if (m_demo) {
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_MOUNT_DATA, answer)) {
        return false;
    }
    mountDataFromFrame(payloadOf<MOUNT_DATA_LENGTH>(answer), m_settings.m_devInfo);
    return true;
}

bool CLPGDevice::writeMountData() {
    // Reset first, so a refusal or failed snapshot leaves it as notSent.
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_lastWriteEnd = writeEnd_t::answered;
        return true;
    }
    // A snapshot that fails stops the write before anything is sent.
    if (!m_snapshots.before("mounting")) {
        return false;
    }
    const auto payload = mountDataToFrame(m_settings.m_devInfo);
    frameBuffer_t answer{};
    return performWrite(exchanges::WRITE_MOUNT_DATA, answer, 0, payload.data());
}

bool CLPGDevice::readStatistic() {
    if (m_replay) {
        // A recording holds no counters: the demonstration's must not pass for its own.
        return true;
    }
    if (m_demo) {
        // Fixed demonstration counters.
        m_settings.m_devInfo.m_statistic = {1330, 46145};
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_STATISTIC, answer)) {
        return false;
    }
    m_settings.m_devInfo.m_statistic = statisticFromFrame(payloadOf<STATISTIC_LENGTH>(answer));
    return true;
}

// ---- Settings and setup times ---------------------------------------------------------------

bool CLPGDevice::readSettings() {
    if (m_demo) {
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_SETTINGS, answer)) {
        return false;
    }
    settingsFromFrame(payloadOf<SETTINGS_LENGTH>(answer), m_settings);
    // The lambda display type follows the settings after both reading and writing them.
    setLambdaDisplayType(m_settings.m_lambdaType);
    return true;
}

bool CLPGDevice::writeSettings() {
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    // Demo mode skips the snapshot and the exchange but still reaches answered and the lambda
    // update.
    if (!m_demo) {
        if (!m_snapshots.before("settings")) {
            return false;
        }
        const auto payload = settingsToFrame(m_settings);
        frameBuffer_t answer{};
        if (!performWrite(exchanges::WRITE_SETTINGS, answer, 0, payload.data())) {
            return false;
        }
    }
    m_lastWriteEnd = writeEnd_t::answered;
    setLambdaDisplayType(m_settings.m_lambdaType);
    return true;
}

bool CLPGDevice::readSetupTimes() {
    if (m_demo) {
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_SETUP_TIMES, answer)) {
        return false;
    }
    setupTimesFromFrame(payloadOf<TABLE_LENGTH>(answer), m_settings);
    return true;
}

bool CLPGDevice::writeSetupTimes() {
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_lastWriteEnd = writeEnd_t::answered;
        return true;
    }
    if (!m_snapshots.before("setup-times")) {
        return false;
    }
    const auto payload = setupTimesToFrame(m_settings);
    frameBuffer_t answer{};
    return performWrite(exchanges::WRITE_SETUP_TIMES, answer, 0, payload.data());
}

// ---- Fuel mode and reset ----------------------------------------------------------------------

bool CLPGDevice::switchFuel(const exchangeRule_t& rule, fuelSwitch_t mode, uint8_t demoMode,
                            uint8_t demoStatus) {
    if (m_demo) {
        m_demoDevice.setModeAndStatus(demoMode, demoStatus);
    } else if (frameBuffer_t answer{}; !perform(rule, answer)) {
        return false;
    }
    // The last switch is recorded only after success.
    m_lastSwitch = mode;
    return true;
}

bool CLPGDevice::workLPG() {
    // The replay check comes first, so switchFuel never reaches the demo device during replay.
    return !refusedInReplay() && switchFuel(exchanges::WORK_LPG, fuelSwitch_t::lpg, 3, 3);
}

bool CLPGDevice::workGas() {
    return !refusedInReplay() && switchFuel(exchanges::WORK_GAS, fuelSwitch_t::petrol, 2, 2);
}

bool CLPGDevice::workAuto() {
    // workAuto switches to petrol first and sends automatic only if that succeeds, so a failure
    // leaves the earlier mode.
    return !refusedInReplay() && workGas() &&
           switchFuel(exchanges::WORK_AUTO, fuelSwitch_t::automatic, 2, 1);
}

void CLPGDevice::waitStep() {
    std::this_thread::sleep_for(std::chrono::milliseconds(timing().waitStepMs));
    m_hooks->pumpMessages();
}

bool CLPGDevice::workGasAndWait() {
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        // Example: demoSwitchWaitMs 1000 and waitStepMs 100 give 10 steps. The max calls prevent
        // division by zero and ensure at least one step.
        const int steps = std::max(1, timing().demoSwitchWaitMs / std::max(1, timing().waitStepMs));
        for (int i = 0; i < steps; ++i) {
            waitStep();
        }
        return workGas();
    }
    if (!workGas()) {
        return false;
    }
    // Give the controller at most 49 samples to report petrol; succeed either way.
    int mode = 3;
    for (int budget = 50; mode != 2;) {
        // A stop asked for before a settings write has sent anything ends the wait.
        if (--budget == 0 || (m_write.switchingToPetrol() && m_hooks->stopRequested())) {
            break;
        }
        diag_t sample{};
        if (readDiag(sample) == 0) {
            mode = sample.mode;
        }
        waitStep();
    }
    return true;
}

bool CLPGDevice::resetDevice() {
    if (refusedInReplay()) {
        return false;
    }
    {
        // This wait window closes at the end of its block, before the reset window opens.
        CWaitWindow wait(*m_hooks, "Przełączenie na benzynę...");
        if (!workGasAndWait()) {
            return false;
        }
    }
    // Demo mode clears errors without sending anything.
    if (m_demo) {
        m_journal.noteErrorsCleared();
        m_hooks->setErrorIndicator(false);
        return true;
    }
    CWaitWindow wait(*m_hooks, "Resetowanie sterownika LPG...");
    frameBuffer_t answer{};
    // Clearing counts as a write. The journal and indicator change only when the controller
    // acknowledges it.
    if (!performWrite(exchanges::CLEAR_ERRORS, answer)) {
        return false;
    }
    m_journal.noteErrorsCleared();
    m_hooks->setErrorIndicator(false);
    return true;
}

bool CLPGDevice::readErrors(std::array<uint8_t, ERRORS_LENGTH>& errors) {
    if (m_demo) {
        errors.fill(0);
        m_journal.noteErrorsRead(errors);
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_ERRORS, answer)) {
        return false;
    }
    // The first ERRORS_LENGTH payload bytes are the error bytes, and the journal records every
    // read, including demo zeros.
    std::copy_n(answer.begin(), errors.size(), errors.begin());
    m_journal.noteErrorsRead(errors);
    return true;
}

int CLPGDevice::readDiag(diag_t& sample, lineTurn_t turn) {
    // Replay keeps waiting while the stream runs and returns 1 once it has stopped without a
    // sample.
    if (m_replay) {
        // Waits for the recording's next sample as the line would for the controller's; a
        // stopped reader gets no sample.
        do {
            if (m_replay->next(sample, REPLAY_WAIT_MS)) {
                return 0;
            }
        } while (m_stream.running());
        // Returns 0 for a sample, 1 for no sample or a wrong answer type, and 2 for a failed
        // exchange. Only live failures count as lost samples.
        return 1;
    }
    if (m_demo) {
        m_demoDevice.nextSample(sample);
        std::this_thread::sleep_for(std::chrono::milliseconds(timing().waitStepMs));
        return 0;
    }
    frameBuffer_t buffer{};
    buffer[0] = CMD_DIAG;
    uint8_t length = COMMAND_LENGTH;
    uint8_t type = MSG_TYPE_COMMAND;
    // The caller's turn is passed through, so the reader can give way to users.
    if (m_exchange.exchangeDiag(buffer, length, type, turn) != 0) {
        ++m_samplesLost;
        return 2;
    }
    if (type != MSG_TYPE_DIAG) {
        ++m_samplesLost;
        return 1;
    }
    sample = diag_t{};
    // At most sizeof sample bytes are copied. A short answer leaves the rest zero from the reset
    // above.
    std::memcpy(&sample, buffer.data(), std::min<size_t>(length, sizeof sample));
    return 0;
}

// ---- Service exchanges ------------------------------------------------------------------------

bool CLPGDevice::readFuelSensor(fuelSensorBlock_t& block) {
    if (m_demo) {
        block = m_demoDevice.sensorBlock();
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_FUEL_SENSOR, answer)) {
        return false;
    }
    fuelSensorBlock_t stored{};
    std::copy_n(answer.begin(), stored.size(), stored.begin());
    // The stored form is converted before the caller sees it.
    block = CLevelSensor::fromStored(stored);
    return true;
}

bool CLPGDevice::writeFuelSensor(const fuelSensorBlock_t& block) {
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_demoDevice.setSensorBlock(block);
        m_lastWriteEnd = writeEnd_t::answered;
        return true;
    }
    if (!m_snapshots.before("level-sensor", true)) {
        return false;
    }
    const fuelSensorBlock_t payload = CLevelSensor::toStored(block);
    frameBuffer_t answer{};
    return performWrite(exchanges::WRITE_FUEL_SENSOR, answer, 0, payload.data());
}

bool CLPGDevice::setInjectors(uint8_t mask) {
    if (refusedInReplay()) {
        return false;
    }
    // The journal notes the send before anything else, in demo mode too.
    m_journal.noteInjectorsSending(mask, m_settings.m_devInfo.m_injCount);
    if (m_demo) {
        m_demoDevice.setInjectorMask(mask);
        m_injectors.note(mask, true);
        m_journal.noteInjectorsTaken();
        return true;
    }
    // Noted before the exchange: an error raised in it leaves the mask possibly taken.
    m_injectors.note(mask, false);
    frameBuffer_t answer{};
    const bool sent = performWrite(exchanges::SET_INJECTORS, answer, mask);
    if (sent) {
        m_injectors.note(mask, true);
        m_journal.noteInjectorsTaken();
    }
    return sent;
}

bool CLPGDevice::getInjectors(uint8_t& mask) {
    if (m_demo) {
        mask = m_demoDevice.injectorMask();
        m_injectors.note(mask, true);
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::GET_INJECTORS, answer)) {
        return false;
    }
    // The mask is the low byte of the word at payload bytes 2–3.
    mask = static_cast<uint8_t>(getWord(answer.data() + 2) & 0xFF);
    m_injectors.note(mask, true);
    return true;
}

std::vector<int> CLPGDevice::injectorsOff() const {
    return m_injectors.off(m_settings.m_devInfo.m_injCount);
}

bool CLPGDevice::readEEPROM(uint16_t start, uint8_t* buffer, size_t length) {
    if (m_demo) {
        return true;
    }
    // Works in 16-byte blocks. The address is start + offset truncated to 16 bits.
    for (size_t offset = 0; offset < length; offset += 16) {
        const auto address = static_cast<uint16_t>(start + offset);
        frameBuffer_t answer{};
        // A block names its address: another one is a late answer to an earlier request.
        int asked = 0;
        do {
            // Up to three answers per block, each through perform's own retries. An answer naming
            // another address is dropped and the block is asked for again.
            if (++asked > 3 || !perform(exchanges::READ_EEPROM, answer, address)) {
                return false;
            }
        } while (getWord(answer.data()) != address);
        // Example: 40 bytes are read as 16, 16, then 8.
        std::copy_n(answer.begin() + 2, std::min<size_t>(16, length - offset), buffer + offset);
    }
    return true;
}

bool CLPGDevice::writeEEPROM(uint16_t start, const uint8_t* buffer, size_t length) {
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        return true;
    }
    for (size_t offset = 0; offset < length; offset += 16) {
        const auto address = static_cast<uint16_t>(start + offset);
        const size_t count = std::min<size_t>(16, length - offset);
        std::array<uint8_t, EEPROM_BLOCK_LENGTH> block{};
        // A short last block keeps the controller's bytes beyond the caller's data.
        if (count < 16 && !readEEPROM(address, block.data() + 2, 16)) {
            return false;
        }
        // Block layout: the address word, then 16 data bytes. For a short block, the caller's
        // bytes overwrite only the start of what was just read.
        setWord(block.data(), address);
        std::copy_n(buffer + offset, count, block.begin() + 2);
        frameBuffer_t answer{};
        if (!performWrite(exchanges::WRITE_EEPROM, answer, 0, block.data())) {
            return false;
        }
    }
    return true;
}

std::string CLPGDevice::describeStatus(uint16_t statusBits) {
    // The errors are read only if describeStatusBits calls this. A failed read yields nullopt.
    return describeStatusBits(statusBits, [this]() -> std::optional<std::string> {
        std::array<uint8_t, ERRORS_LENGTH> errors{};
        if (!readErrors(errors)) {
            return std::nullopt;
        }
        return decodeErrors(errors);
    });
}

// ---- Settings sequences ------------------------------------------------------------------------

int CLPGDevice::saveSettings() {
    // The counters are not part of the record read at connection; a failed read keeps what the
    // record held.
    if (m_connected) {
        // The result is ignored, so a failed read saves the old counters.
        readStatistic();
    }
    return saveSettingsFile(m_settings, *m_hooks);
}

int CLPGDevice::loadSettings(settings_t& loaded) {
    return loadSettingsFile(loaded, *m_hooks);
}

// ---- Diagnostic stream --------------------------------------------------------------------------

bool CLPGDevice::startDiagnostics(CThreadManager& manager) {
    // Without diagnostics the flag is cleared and no reader starts.
    if (!m_diagnostics) {
        m_stream.runFlag() = false;
        return false;
    }
    m_stream.runFlag() = true;
    // The reader is handed to the manager, and it uses this device.
    std::unique_ptr<CDiagRSThread> reader = std::make_unique<CDiagRSThread>(*this);
    manager.add(reader);
    m_hooks->startRefresh();
    return true;
}

// ---- Snapshots ---------------------------------------------------------------------------------

bool CLPGDevice::readHeld(settings_t& held) {
    // Starting from a copy keeps the fields these reads do not cover, such as identity and
    // counters. Demo mode returns the copy as it is.
    held = m_settings;
    if (m_demo) {
        return true;
    }
    frameBuffer_t settings{};
    frameBuffer_t times{};
    frameBuffer_t mounting{};
    // All three reads must succeed before anything is decoded. On failure, held stays the copy.
    if (!perform(exchanges::READ_SETTINGS, settings) ||
        !perform(exchanges::READ_SETUP_TIMES, times) ||
        !perform(exchanges::READ_MOUNT_DATA, mounting)) {
        return false;
    }
    settingsFromFrame(payloadOf<SETTINGS_LENGTH>(settings), held);
    setupTimesFromFrame(payloadOf<TABLE_LENGTH>(times), held);
    mountDataFromFrame(payloadOf<MOUNT_DATA_LENGTH>(mounting), held.m_devInfo);
    return true;
}
