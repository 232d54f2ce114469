#include "link/lpgdevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>

#include "data/devinfoframe.h"
#include "data/lambdatype.h"
#include "data/mountdata.h"
#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "data/units.h"
#include "diag/deviceinput.h"
#include "link/cipher.h"
#include "link/injectormask.h"
#include "multilang/translate.h"
#include "platform/portmap.h"

namespace {

const char* const LAST_PORT_KEY = "Last RS nr";
const char* const MOUNT_SERVICE_KEY = "Mount Service Name";
const char* const SERIAL_KEY_KEY = "Device/SerialKey";

// Closes the wait window however the operation ends.
class CWaitWindow {
  public:
    CWaitWindow(IUserHooks& hooks, const char* polishText) : m_hooks(hooks) {
        m_hooks.showWait(translate(polishText));
    }
    ~CWaitWindow() { close(); }
    CWaitWindow(const CWaitWindow&) = delete;
    CWaitWindow& operator=(const CWaitWindow&) = delete;
    void close() {
        if (m_open) {
            m_open = false;
            m_hooks.closeWait();
        }
    }

  private:
    IUserHooks& m_hooks;
    bool m_open = true;
};

template <size_t N>
std::span<const uint8_t, N> payloadOf(const frameBuffer_t& buffer) {
    return std::span<const uint8_t, N>(buffer.data(), N);
}

}  // namespace

CLPGDevice::CLPGDevice() : m_exchange(m_port, m_mutex) {}

CLPGDevice::~CLPGDevice() {
    stopDiagnostics();
    m_port.close();
}

void CLPGDevice::setHooks(IUserHooks* hooks) {
    m_hooks = hooks ? hooks : &m_silentHooks;
    m_exchange.setHooks(m_hooks);
}

void CLPGDevice::setTiming(const linkTiming_t& timing) {
    m_exchange.setTiming(timing);
}

// ---- Connection -------------------------------------------------------------------------

bool CLPGDevice::connect() {
    m_diagnostics = true;
    buildDecoders();
    m_hooks->showSplash(translate("Łączenie ze sterownikiem..."));
    if (!searchPorts() && m_hooks->askDemonstration()) {
        enterDemo();
    }
    m_hooks->closeSplash();
    return isConnected();
}

std::vector<portCandidate_t> CLPGDevice::searchCandidates() const {
    const CPortMap ports;
    std::vector<portCandidate_t> candidates;
    if (!m_explicitPath.empty()) {
        candidates.push_back({0, m_explicitPath});
    }
    if (const unsigned last = getLastPortNumber(); last != 0) {
        candidates.push_back({last, ports.devicePath(last)});
    }
    for (unsigned n = FIRST_PORT; n <= LAST_PORT; ++n) {
        candidates.push_back({n, ports.devicePath(n)});
    }
    return candidates;
}

bool CLPGDevice::searchPorts() {
    bool found = false;
    for (const portCandidate_t& candidate : searchCandidates()) {
        if (tryCandidate(candidate)) {
            found = true;
            break;
        }
    }
    if (found) {
        m_hooks->setConnectionIndicator(true);
    }
    return found;
}

bool CLPGDevice::tryCandidate(const portCandidate_t& candidate) {
    return tryOpened(candidate.number, candidate.path);
}

void CLPGDevice::releasePort() {
    CMutexGuard guard(&m_mutex);
    m_port.close();
}

void CLPGDevice::enterDemo() {
    m_demo = true;
    m_connected = true;
    m_hooks->setConnectionIndicator(true);
    readDevInfo();
    readFlags();
    readMountData();
}

void CLPGDevice::enterReplay(recording_t recording) {
    devInfo_t& info = m_settings.m_devInfo;
    info.m_serial = recording.info.serial;
    info.m_version = recording.info.firmware;
    info.m_injCount = recording.info.injectors;
    info.m_prodDate = recording.info.production;
    CMountData::store(recording.info.mounting, info);
    m_journal.setController(info.m_serial);
    m_replay = std::make_unique<CReplayPlayer>(std::move(recording));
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

void CLPGDevice::setRecorder(std::shared_ptr<CSampleRecorder> recorder) {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    m_recorder = std::move(recorder);
}

std::shared_ptr<CSampleRecorder> CLPGDevice::recorder() const {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    return m_recorder;
}

void CLPGDevice::recordSample(const diag_t& sample) {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    if (m_recorder) {
        m_recorder->add(sample);
    }
}

void CLPGDevice::configurePort() {
    configureLine(m_port, timing());
}

void CLPGDevice::configureLine(CSerialPort& port, const linkTiming_t& timing) {
    // The time-outs first: they hold even if configuring the line fails halfway.
    commTimeouts_t timeouts;
    timeouts.readIntervalTimeout = 0;
    timeouts.readTotalTimeoutMultiplier = static_cast<uint32_t>(timing.readTotalMultiplierMs);
    timeouts.readTotalTimeoutConstant = static_cast<uint32_t>(timing.readTotalConstantMs);
    port.setTimeout(timeouts);
    lineSettings_t line;
    line.baudRate = 14400;
    line.byteSize = 8;
    line.parity = lineSettings_t::NOPARITY;
    line.stopBits = lineSettings_t::ONESTOPBIT;
    line.dtrControl = lineSettings_t::CONTROL_DISABLE;
    line.rtsControl = lineSettings_t::CONTROL_DISABLE;
    line.abortOnError = true;
    port.setState(line);
}

bool CLPGDevice::tryPort(unsigned portNumber) {
    return tryOpened(portNumber, CPortMap().devicePath(portNumber));
}

bool CLPGDevice::tryPath(const std::string& path) {
    return tryOpened(0, path);
}

bool CLPGDevice::tryOpened(unsigned portNumber, const std::string& path) {
    try {
        {
            // No exchange may run while the line is being replaced.
            CMutexGuard guard(&m_mutex);
            m_port.close();
            m_port.openPath(path, portNumber);
            try {
                configurePort();
            } catch (const IError&) {
                // A line of unknown speed is no line to talk on.
                m_port.close();
                throw;
            }
        }
        if (!identify()) {
            return false;
        }
        if (portNumber != 0) {
            setLastPortNumber(portNumber);
        }
        return true;
    } catch (const IError& error) {
        // People get the cause in the system's words; the where text is the fallback.
        m_hooks->portFailed(error.getMessage(),
                            error.getReason().empty() ? error.getWhere() : error.getReason());
        return false;
    }
}

bool CLPGDevice::identify() {
    if (m_demo) {
        return true;
    }
    m_connected = false;
    if (!testPresence()) {
        return false;
    }
    CWaitWindow wait(*m_hooks, "Wczytywanie ustawień z urządzenia");
    if (!readDevInfo()) {
        m_hooks->showError(translate("Nie powiodło się odczytanie wersji urządzenia!"));
    }
    if (!readFlags()) {
        m_hooks->showError(translate("Nie powiodło się odczytanie wersji urządzenia!"));
    }
    if (!readMountData()) {
        m_hooks->showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    m_connected = true;
    m_hooks->setConnectionIndicator(true);
    if (!readSettings()) {
        m_hooks->showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    if (!readSetupTimes()) {
        m_hooks->showError(translate("Nie powiodło się wczytanie ustawień urządzenia!"));
    }
    return true;
}

bool CLPGDevice::perform(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument,
                         const uint8_t* payload) {
    uint8_t length = 0;
    return m_exchange.perform(rule, answer, length, argument, payload);
}

bool CLPGDevice::performWrite(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument,
                              const uint8_t* payload) {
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
    m_diagnostics = getWord(answer.data() + 2) == DIAGNOSTICS_ANSWER;
    return true;
}

// ---- Identity, flags, mounting data, counters ---------------------------------------------

bool CLPGDevice::readDevInfo() {
    devInfo_t& info = m_settings.m_devInfo;
    if (m_replay) {
        // The recorded identity, set when the recording was opened, stays.
        return true;
    }
    if (m_demo) {
        info.m_version = 256;
        info.m_injCount = 8;
        info.m_serial = "or001";
        info.m_prodDate = "21/05/2006";
        m_journal.setController(info.m_serial);
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::READ_DEVINFO, answer)) {
        return false;
    }
    CCipher::block_t serial;
    std::copy_n(answer.begin() + 6, serial.size(), serial.begin());
    const CCipher cipher(m_store.get(SERIAL_KEY_KEY, std::string(DEFAULT_SERIAL_KEY)));
    const CCipher::block_t plain = cipher.decipher(serial);
    devInfoFromFrame(payloadOf<DEVINFO_LENGTH>(answer), plain, info);
    m_journal.setController(info.m_serial);
    return true;
}

bool CLPGDevice::readFlags() {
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
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_lastWriteEnd = writeEnd_t::answered;
        return true;
    }
    if (!snapshotBefore("mounting")) {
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
    setLambdaDisplayType(m_settings.m_lambdaType);
    return true;
}

bool CLPGDevice::writeSettings() {
    m_lastWriteEnd = writeEnd_t::notSent;
    if (refusedInReplay()) {
        return false;
    }
    if (!m_demo) {
        if (!snapshotBefore("settings")) {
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
    if (!snapshotBefore("setup-times")) {
        return false;
    }
    const auto payload = setupTimesToFrame(m_settings);
    frameBuffer_t answer{};
    return performWrite(exchanges::WRITE_SETUP_TIMES, answer, 0, payload.data());
}

// ---- Fuel mode and reset ----------------------------------------------------------------------

bool CLPGDevice::workLPG() {
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_demoDevice.setModeAndStatus(3, 3);
        m_lastSwitch = fuelSwitch_t::lpg;
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::WORK_LPG, answer)) {
        return false;
    }
    m_lastSwitch = fuelSwitch_t::lpg;
    return true;
}

bool CLPGDevice::workGas() {
    if (refusedInReplay()) {
        return false;
    }
    if (m_demo) {
        m_demoDevice.setModeAndStatus(2, 2);
        m_lastSwitch = fuelSwitch_t::petrol;
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::WORK_GAS, answer)) {
        return false;
    }
    m_lastSwitch = fuelSwitch_t::petrol;
    return true;
}

bool CLPGDevice::workAuto() {
    if (refusedInReplay()) {
        return false;
    }
    if (!workGas()) {
        return false;
    }
    if (m_demo) {
        m_demoDevice.setModeAndStatus(2, 1);
        m_lastSwitch = fuelSwitch_t::automatic;
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::WORK_AUTO, answer)) {
        return false;
    }
    m_lastSwitch = fuelSwitch_t::automatic;
    return true;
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
        if (--budget == 0 ||
            (m_recordWrite.step == writeStep_t::petrol && m_hooks->stopRequested())) {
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
        CWaitWindow wait(*m_hooks, "Przełączenie na benzynę...");
        if (!workGasAndWait()) {
            return false;
        }
    }
    if (m_demo) {
        m_journal.noteErrorsCleared();
        m_hooks->setErrorIndicator(false);
        return true;
    }
    CWaitWindow wait(*m_hooks, "Resetowanie sterownika LPG...");
    frameBuffer_t answer{};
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
    std::copy_n(answer.begin(), errors.size(), errors.begin());
    m_journal.noteErrorsRead(errors);
    return true;
}

int CLPGDevice::readDiag(diag_t& sample, lineTurn_t turn) {
    if (m_replay) {
        // Waits for the recording's next sample as the line would for the controller's; a
        // stopped reader gets no sample.
        do {
            if (m_replay->next(sample, REPLAY_WAIT_MS)) {
                return 0;
            }
        } while (m_diagRun);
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
    if (m_exchange.exchangeDiag(buffer, length, type, turn) != 0) {
        ++m_samplesLost;
        return 2;
    }
    if (type != MSG_TYPE_DIAG) {
        ++m_samplesLost;
        return 1;
    }
    sample = diag_t{};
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
    std::copy_n(answer.begin(), block.size(), block.begin());
    if (block[4] == 1) {
        for (size_t i = 0; i < 4; ++i) {
            block[i] = static_cast<uint8_t>(255 - block[i]);
        }
    }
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
    if (!snapshotBefore("level-sensor", true)) {
        return false;
    }
    fuelSensorBlock_t payload = block;
    // Rising thresholds are stored inverted, flagged by byte 4.
    payload[4] = block[0] <= block[3] ? 1 : 0;
    if (payload[4] == 1) {
        for (size_t i = 0; i < 4; ++i) {
            payload[i] = static_cast<uint8_t>(255 - block[i]);
        }
    }
    frameBuffer_t answer{};
    return performWrite(exchanges::WRITE_FUEL_SENSOR, answer, 0, payload.data());
}

bool CLPGDevice::setInjectors(uint8_t mask) {
    if (refusedInReplay()) {
        return false;
    }
    m_journal.noteInjectorsSending(mask, m_settings.m_devInfo.m_injCount);
    if (m_demo) {
        m_demoDevice.setInjectorMask(mask);
        noteInjectors(mask, true);
        m_journal.noteInjectorsTaken();
        return true;
    }
    // Noted before the exchange: an error raised in it leaves the mask possibly taken.
    noteInjectors(mask, false);
    frameBuffer_t answer{};
    const bool sent = performWrite(exchanges::SET_INJECTORS, answer, mask);
    if (sent) {
        noteInjectors(mask, true);
        m_journal.noteInjectorsTaken();
    }
    return sent;
}

bool CLPGDevice::getInjectors(uint8_t& mask) {
    if (m_demo) {
        mask = m_demoDevice.injectorMask();
        noteInjectors(mask, true);
        return true;
    }
    frameBuffer_t answer{};
    if (!perform(exchanges::GET_INJECTORS, answer)) {
        return false;
    }
    mask = static_cast<uint8_t>(getWord(answer.data() + 2) & 0xFF);
    noteInjectors(mask, true);
    return true;
}

void CLPGDevice::noteInjectors(uint8_t mask, bool confirmed) {
    const int known = m_knownInjectors.load();
    // Unconfirmed, the controller holds either mask: count an injector off if either has it off.
    m_knownInjectors = confirmed || known < 0 ? mask : (known & mask);
}

std::vector<int> CLPGDevice::injectorsOff() const {
    const int known = m_knownInjectors.load();
    if (known < 0) {
        return {};
    }
    return CInjectorMask::offInjectors(static_cast<uint8_t>(known),
                                       m_settings.m_devInfo.m_injCount);
}

CLPGDevice::injectorRestore_t CLPGDevice::restoreInjectors(bool askFirst) {
    injectorRestore_t result;
    if (!m_connected) {
        return result;
    }
    if (askFirst) {
        // On failure what the program knew stands.
        uint8_t current = 0;
        getInjectors(current);
    }
    result.wereOff = injectorsOff();
    if (!result.wereOff.empty()) {
        result.switchedOn = setInjectors(CInjectorMask::allOn(m_settings.m_devInfo.m_injCount));
    }
    return result;
}

bool CLPGDevice::readEEPROM(uint16_t start, uint8_t* buffer, size_t length) {
    if (m_demo) {
        return true;
    }
    for (size_t offset = 0; offset < length; offset += 16) {
        frameBuffer_t answer{};
        if (!perform(exchanges::READ_EEPROM, answer, static_cast<uint16_t>(start + offset))) {
            return false;
        }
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
        if (count < 16) {
            // A short last block keeps the controller's bytes beyond the caller's data.
            frameBuffer_t current{};
            if (!perform(exchanges::READ_EEPROM, current, address)) {
                return false;
            }
            std::copy_n(current.begin() + 2, 16, block.begin() + 2);
        }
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
    return describeStatusBits(statusBits, [this]() -> std::optional<std::string> {
        std::array<uint8_t, ERRORS_LENGTH> errors{};
        if (!readErrors(errors)) {
            return std::nullopt;
        }
        return decodeErrors(errors);
    });
}

// ---- Settings sequences ------------------------------------------------------------------------

writeStep_t CLPGDevice::writeRecord(const settings_t& record, const settingsWrite_t& parts,
                                    const char* operation) {
    CChangeScope change(*this, operation);
    m_recordWrite = {parts, writeStep_t::petrol};
    // Each return names its step; an error of the line thrown on the way leaves the step in
    // m_recordWrite.
    const auto ended = [this](writeStep_t step) {
        m_recordWrite.step = writeStep_t::none;
        return step;
    };
    if (m_hooks->stopRequested()) {
        return ended(writeStep_t::stopped);
    }
    // A controller that did not switch to petrol must not take settings meant for petrol.
    if (parts.onPetrol) {
        CWaitWindow wait(*m_hooks, "Przełączenie na benzynę...");
        if (!workGasAndWait()) {
            wait.close();
            m_hooks->showError(translate("Nie powiodło się przełączenie na benzynę!"));
            return ended(writeStep_t::petrol);
        }
    }
    if (m_hooks->stopRequested()) {
        return ended(stopBeforeWriting(parts.onPetrol));
    }
    // Taken once the controller agreed to the write, so that a refused write leaves no copy.
    m_recordWrite.step = writeStep_t::snapshot;
    if ((parts.settings || parts.setupTimes) && !m_demo && !snapshotBefore(operation)) {
        if (parts.onPetrol) {
            workAuto();  // nothing was written: the car goes back to its normal mode
        }
        return ended(writeStep_t::snapshot);
    }
    const devInfo_t identity = m_settings.m_devInfo;
    m_settings = record;
    m_settings.m_devInfo = identity;
    const char* const writeFailed = "Nie powiodło się wpisanie ustawień do urządzenia!";
    m_recordWrite.step = writeStep_t::settings;
    if (parts.settings && !writeSettings()) {
        m_hooks->showError(translate(writeFailed));
        return ended(writeStep_t::settings);
    }
    m_recordWrite.step = writeStep_t::setupTimes;
    if (parts.setupTimes && !writeSetupTimes()) {
        m_hooks->showError(translate(writeFailed));
        return ended(writeStep_t::setupTimes);
    }
    m_recordWrite.step = writeStep_t::reset;
    if (parts.onPetrol && !resetDevice()) {
        m_hooks->showError(translate("Nie powiodło się zresetowanie urządzenia!"));
        return ended(writeStep_t::reset);
    }
    return ended(writeStep_t::none);
}

writeStep_t CLPGDevice::stopBeforeWriting(bool onPetrol) {
    if (onPetrol) {
        workAuto();
    }
    return writeStep_t::stopped;
}

settingsWrite_t CLPGDevice::changedParts(const settings_t& before, const settings_t& after) {
    settingsWrite_t parts;
    parts.settings = settingsToFrame(before) != settingsToFrame(after);
    parts.setupTimes = setupTimesToFrame(before) != setupTimesToFrame(after);
    parts.onPetrol = before.m_engineSignalBehavior != after.m_engineSignalBehavior;
    return parts;
}

bool CLPGDevice::applySettings(const settings_t& loaded, const char* operation) {
    return writeRecord(loaded, settingsWrite_t{}, operation) == writeStep_t::none;
}

bool CLPGDevice::restoreFactorySettings() {
    if (!m_connected) {
        return false;
    }
    return writeRecord(settings_t{}, settingsWrite_t{}, "factory") == writeStep_t::none;
}

bool CLPGDevice::writeSettingsAndReset() {
    return writeRecord(m_settings, settingsWrite_t{true, false, true}) == writeStep_t::none;
}

int CLPGDevice::saveSettings() {
    // The counters are not part of the record read at connection; a failed read keeps what the
    // record held.
    if (m_connected) {
        readStatistic();
    }
    return saveSettingsFile(m_settings, *m_hooks);
}

int CLPGDevice::loadSettings(settings_t& loaded) {
    return loadSettingsFile(loaded, *m_hooks);
}

// ---- Diagnostic stream --------------------------------------------------------------------------

bool CLPGDevice::startDiagnostics(CThreadManager& manager) {
    if (!m_diagnostics) {
        m_diagRun = false;
        return false;
    }
    m_diagRun = true;
    std::unique_ptr<CDiagRSThread> reader = std::make_unique<CDiagRSThread>(*this);
    manager.add(reader);
    m_hooks->startRefresh();
    return true;
}

void CLPGDevice::stopDiagnostics() {
    m_diagRun = false;
    std::unique_lock lock(m_readersLock);
    m_readersDone.wait(lock, [this] { return m_readers == 0; });
}

void CLPGDevice::readerStarted() {
    std::lock_guard lock(m_readersLock);
    ++m_readers;
}

void CLPGDevice::readerEnded() {
    std::lock_guard lock(m_readersLock);
    --m_readers;
    m_readersDone.notify_all();
}

// ---- Snapshots ---------------------------------------------------------------------------------

CLPGDevice::CChangeScope::CChangeScope(CLPGDevice& device, const char* operation, bool levelSensor)
    : m_device(device) {
    if (m_device.m_changeDepth++ == 0) {
        m_device.m_changeOperation = operation;
        m_device.m_changeSnapshot = false;
        m_device.m_changeLevelSensor = levelSensor;
    }
}

CLPGDevice::CChangeScope::~CChangeScope() {
    if (--m_device.m_changeDepth == 0) {
        m_device.m_changeOperation.clear();
        m_device.m_changeSnapshot = false;
        m_device.m_changeLevelSensor = false;
    }
}

CSettingsHistory CLPGDevice::history() const {
    const std::string& serial = m_settings.m_devInfo.m_serial;
    return m_historyRoot.empty() ? CSettingsHistory(serial)
                                 : CSettingsHistory(serial, m_historyRoot);
}

bool CLPGDevice::readHeld(settings_t& held) {
    held = m_settings;
    if (m_demo) {
        return true;
    }
    frameBuffer_t settings{};
    frameBuffer_t times{};
    frameBuffer_t mounting{};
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

bool CLPGDevice::snapshotBefore(const char* operation, bool levelSensor) {
    if (m_changeDepth > 0 && m_changeSnapshot) {
        return true;
    }
    // Read afresh: the record may already hold what the caller is about to write.
    settings_t held;
    snapshotLines_t extra;
    bool stored = readHeld(held);
    if (stored && (levelSensor || (m_changeDepth > 0 && m_changeLevelSensor))) {
        fuelSensorBlock_t block{};
        stored = readFuelSensor(block);
        if (stored) {
            // The block holds T4 first.
            extra = CSettingsHistory::thresholdLines({block[3], block[2], block[1], block[0]});
        }
    }
    // The cause is named: a full disk or a file where the folder should be needs the user's hand.
    std::string cause;
    if (!stored) {
        cause = translate("Nie powiodło się wczytanie ustawień z urządzenia!");
    } else {
        const CSettingsHistory snapshots = history();
        const std::string name = m_changeDepth > 0 ? m_changeOperation : std::string(operation);
        std::string problem;
        stored = snapshots.store(held, name, extra, CSettingsHistory::SIZE_LIMIT, &problem);
        cause = snapshots.folder().string() + (problem.empty() ? "" : ": " + problem);
    }
    if (!stored) {
        m_hooks->showError(translate("Nie udało się zapisać kopii tego, co zawiera sterownik; nic "
                                     "nie zostało wpisane.") +
                           "\n" + cause);
        return false;
    }
    if (m_changeDepth > 0) {
        m_changeSnapshot = true;
    }
    return true;
}

// ---- Per-user values ----------------------------------------------------------------------------

unsigned CLPGDevice::getLastPortNumber() const {
    // Only leading digits count: "abc" is no remembered port.
    const std::string text = m_store.get(LAST_PORT_KEY);
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > 100000) {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

void CLPGDevice::setLastPortNumber(unsigned portNumber) const {
    m_store.set(LAST_PORT_KEY, std::to_string(portNumber));
}

std::string CLPGDevice::getMountServiceName() const {
    return m_store.get(MOUNT_SERVICE_KEY);
}

void CLPGDevice::setMountServiceName(const std::string& name) const {
    m_store.set(MOUNT_SERVICE_KEY, name);
}

void CLPGDevice::rememberMountService(const std::string& name, bool entered) const {
    if (entered && !name.empty()) {
        setMountServiceName(name);
    }
}
