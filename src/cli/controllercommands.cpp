/*
 * Carries out the commands that talk to the controller through CLPGDevice, each returning a
 * commandResult_t with an exit status and a CCliValue. Messages go out through the hooks' report
 * as the command runs, and failed and refused turn them into the failure and usage statuses.
 * Commands that need the whole settings record check the flag given at construction first. Writes
 * go through write, which turns the step a write stopped at into a message; on success the device
 * record is replaced by its stored form. writtenRecord then rereads the counters and returns the
 * full record.
 */
#include "cli/controllercommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "calibration/levelsensor.h"
#include "cli/exitstatus.h"
#include "cli/mountdataedit.h"
#include "data/settingschoices.h"
#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "link/injectormask.h"
#include "multilang/translate.h"

namespace {

// The record as the controller holds it once written: every setting and setup time through its
// controller form and back.
settings_t storedForm(const settings_t& record) {
    // Each part is encoded into its frame and decoded back over a copy of the record.
    settings_t stored = record;
    settingsFromFrame(settingsToFrame(record), stored);
    setupTimesFromFrame(setupTimesToFrame(record), stored);
    return stored;
}

// The fault lines of the decoder without the empty lines its CR LF framing leaves.
std::string faultLines(const std::string& decoded) {
    // For example, "A\r\n\r\nB\r\n" becomes "A\nB": the empty piece between the two CR LF pairs
    // and the one after the last are skipped. Using <= makes a final line without CR LF still
    // count.
    std::string text;
    size_t start = 0;
    while (start <= decoded.size()) {
        size_t end = decoded.find("\r\n", start);
        if (end == std::string::npos) {
            end = decoded.size();
        }
        if (end > start) {
            text += (text.empty() ? "" : "\n") + decoded.substr(start, end - start);
        }
        start = end + 2;
    }
    return text;
}

// The key is compared by content, since the field key is a std::string.
bool named(const std::vector<settingChange_t>& changes, const char* key) {
    return std::any_of(changes.begin(), changes.end(),
                       [&](const settingChange_t& c) { return c.field->key == key; });
}

}  // namespace

CControllerCommands::CControllerCommands(CLPGDevice& device, CCliHooks& hooks, bool recordComplete)
    : m_device(device), m_hooks(hooks), m_recordComplete(recordComplete) {}

// An empty message means the problem was already reported, as needRecord and readCounters do.
commandResult_t CControllerCommands::failed(const std::string& message) {
    if (!message.empty()) {
        m_hooks.report(message);
    }
    return {EXIT_STATUS_FAILED, {}};
}

// A refusal found only once the controller is known gets the usage status, like a command-line
// mistake.
commandResult_t CControllerCommands::refused(const std::string& message) {
    m_hooks.report(message);
    return {EXIT_STATUS_USAGE, {}};
}

// The flag comes from the constructor; commands that edit or show the whole record stop here when
// it is false.
bool CControllerCommands::needRecord() {
    if (!m_recordComplete) {
        m_hooks.report(translate("Ustawienia sterownika nie zostały odczytane w całości"));
    }
    return m_recordComplete;
}

commandResult_t CControllerCommands::record() const {
    return {EXIT_STATUS_DONE, CSettingsFields::toValue(m_device.settings()),
            CSettingsFields::toText(m_device.settings())};
}

// The port number is null in demo mode, on a closed port, or when the port reports number 0; the
// path is null in demo mode or on a closed port.
commandResult_t CControllerCommands::scan() {
    CCliValue value = CCliValue::object();
    const CSerialPort& port = m_device.port();
    const bool onPort = !m_device.isDemo() && port.isOpen();
    value.add("port", onPort && port.getPortNumber() != 0 ? CCliValue::integer(port.getPortNumber())
                                                          : CCliValue());
    value.add("path", onPort ? CCliValue::text(port.getPath()) : CCliValue());
    return {EXIT_STATUS_DONE, std::move(value)};
}

// Only the m_devInfo. fields are listed, in the order CSettingsFields::all gives them; counters
// are read first so their values are current.
commandResult_t CControllerCommands::info() {
    if (!needRecord() || !readCounters()) {
        return failed({});
    }
    const settings_t& record = m_device.settings();
    CCliValue value = CCliValue::object();
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (field.key.rfind("m_devInfo.", 0) == 0) {
            value.add(field.key, CSettingsFields::valueOf(record, field));
        }
    }
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::settings() {
    if (!needRecord() || !readCounters()) {
        return failed({});
    }
    return record();
}

// The usage counters belong to the record but are not read with it at connection.
bool CControllerCommands::readCounters() {
    // On failure the reason is reported here, so callers return failed with an empty message.
    if (!m_device.readStatistic()) {
        m_hooks.report(translate("Nie można odczytać liczników czasu pracy"));
        return false;
    }
    return true;
}

commandResult_t CControllerCommands::set(const std::vector<settingChange_t>& changes) {
    if (!needRecord()) {
        return failed({});
    }
    // The record from before the change is kept for changedParts, which limits what is written,
    // and for reportAlsoChanged.
    const settings_t before = m_device.settings();
    settings_t after = before;
    for (const settingChange_t& change : changes) {
        // The changes are applied in the order typed; the parser has already refused a key given
        // twice.
        change.field->write(after, change.value);
    }
    // Choosing an injector type brings its defaults, unless the same command sets them.
    if (after.m_injectorType != before.m_injectorType) {
        // The defaults are computed on a separate copy, so only these three fields are taken from
        // them and every other value stays as typed.
        settings_t withDefaults = after;
        applyInjectorDefaults(withDefaults);
        if (!named(changes, "m_pwmOffset")) {
            after.m_pwmOffset = withDefaults.m_pwmOffset;
        }
        if (!named(changes, "m_pwm")) {
            after.m_pwm = withDefaults.m_pwm;
        }
        if (!named(changes, "m_injectorWarmingImpulse")) {
            after.m_injectorWarmingImpulse = withDefaults.m_injectorWarmingImpulse;
        }
    }
    // Only the parts that differ between before and after are written; a failed or interrupted
    // write returns its own status.
    if (const commandResult_t written = write(after, CLPGDevice::changedParts(before, after));
        written.status != EXIT_STATUS_DONE) {
        return written;
    }
    for (const settingChange_t& change : changes) {
        // m_device.settings() now holds the stored form, so any value the controller keeps
        // differently from what was typed is reported.
        reportStored(change.field->key, change.value, change.field->read(m_device.settings()));
    }
    // This reports the other fields the write changed, such as the injector defaults taken above.
    reportAlsoChanged(before, changes);
    return writtenRecord();
}

commandResult_t CControllerCommands::write(const settings_t& wanted, const settingsWrite_t& parts) {
    // none means success and stopped means interrupted; any other step names where the write went
    // wrong, and writeOutcome turns it into a message.
    const writeStep_t step = m_device.writeRecord(wanted, parts);
    if (step == writeStep_t::stopped) {
        m_hooks.report(translate("Przerwano; do sterownika nic nie wpisano"));
        return {EXIT_STATUS_INTERRUPTED, {}};
    }
    if (step != writeStep_t::none) {
        return failed(writeOutcome(parts, step));
    }
    // Show what the controller holds, which is not always what was typed.
    const devInfo_t identity = m_device.settings().m_devInfo;
    // The device information is saved before storedForm and put back after it, so it stays as
    // read.
    m_device.settings() = storedForm(m_device.settings());
    m_device.settings().m_devInfo = identity;
    return {EXIT_STATUS_DONE, {}};
}

std::string CControllerCommands::writeOutcome(const settingsWrite_t& parts, writeStep_t step) {
    // The steps before any value went in give "nothing written"; a failure at settings or setup
    // times leaves the state uncertain. The reset step falls through to the messages below.
    switch (step) {
        case writeStep_t::none:
            return {};
        case writeStep_t::snapshot:
        case writeStep_t::petrol:
        case writeStep_t::stopped:
            return translate("Do sterownika nic nie wpisano");
        case writeStep_t::settings:
            // The answer may be what was lost, not the write.
            return uncertainState("settings");
        case writeStep_t::setupTimes:
            // When settings were part of the write and the setup times failed, the message first
            // says the settings went in.
            return (parts.settings
                        ? translate("Wpisano ustawienia; zapis tabeli poprawek nie powiódł się") +
                              "\n"
                        : std::string()) +
                   uncertainState("settings");
        case writeStep_t::reset:
            break;
    }
    // Every value went in; only the reset after them did not.
    if (parts.settings && parts.setupTimes) {
        return translate("Wpisano ustawienia i tabelę poprawek; reset sterownika nie powiódł się");
    }
    if (parts.setupTimes) {
        return translate("Wpisano tabelę poprawek; reset sterownika nie powiódł się");
    }
    return translate("Wpisano ustawienia; reset sterownika nie powiódł się");
}

void CControllerCommands::reportAlsoChanged(const settings_t& before,
                                            const std::vector<settingChange_t>& changes) {
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (!field.settable || named(changes, field.key.c_str())) {
            continue;
        }
        // Values are compared as formatted text, so values that print the same count as unchanged.
        const std::string old = formatSettingsNumber(field.read(before));
        const std::string now = formatSettingsNumber(field.read(m_device.settings()));
        if (old != now) {
            m_hooks.report(field.key + ": " + old + " -> " + now + " (" +
                           translate("zmienione także przez ten zapis") + ")");
        }
    }
}

void CControllerCommands::reportStored(const std::string& key, double wanted, double stored) {
    const std::string storedText = formatSettingsNumber(stored);
    // Silent when the values print the same; otherwise both are shown.
    if (formatSettingsNumber(wanted) != storedText) {
        m_hooks.report(key + "=" + formatSettingsNumber(wanted) + ": " +
                       translate("sterownik przechowuje") + " " + storedText);
    }
}

commandResult_t CControllerCommands::writtenRecord() {
    // The write went through: counters that do not read are said, not a failure.
    readCounters();
    // Its result is ignored: any failure was already reported, and the status stays done.
    return record();
}

std::string CControllerCommands::uncertainState(const std::string& checkCommand) {
    return translate(
               "Stan sterownika jest niepewny: mógł przyjąć nowe wartości. Sprawdź "
               "poleceniem") +
           ": orven-cli " + checkCommand;
}

commandResult_t CControllerCommands::save(const std::string& file) {
    if (!needRecord() || !readCounters()) {
        return failed({});
    }
    // The time stamp goes into the device's own record before the file is written.
    m_device.settings().m_timeStamp = settingsTimeStamp();
    // writeSettingsFile may fill problem with a reason, which is appended after the file name.
    if (std::string problem; !writeSettingsFile(file, m_device.settings(), &problem)) {
        return failed(translate("Nie można wpisać ustawień do pliku z danymi samochodu") + ": " +
                      file + (problem.empty() ? "" : ": " + problem));
    }
    CCliValue value = CCliValue::object();
    value.add("saved", CCliValue::text(file));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::load(const settings_t& loaded) {
    // The desktop program's rule: nothing differs, nothing is sent (no petrol switch, no reset
    // that would clear the error memory).
    if (CSettingsDiff::loadChanges(m_device.settings(), loaded).empty()) {
        // The status is still done, and the record currently held is returned.
        m_hooks.report(translate("Do sterownika nic nie wpisano"));
        return writtenRecord();
    }
    if (const commandResult_t written = write(loaded, settingsWrite_t{});
        written.status != EXIT_STATUS_DONE) {
        return written;
    }
    // After loading, every settable field the controller keeps differently from the file is
    // reported.
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (field.settable) {
            reportStored(field.key, field.read(loaded), field.read(m_device.settings()));
        }
    }
    return writtenRecord();
}

commandResult_t CControllerCommands::factoryReset() {
    // No complete record is needed: it writes default settings_t values, so a connection is
    // enough.
    if (!m_device.isConnected()) {
        return failed({});
    }
    if (const commandResult_t written = write(settings_t{}, settingsWrite_t{});
        written.status != EXIT_STATUS_DONE) {
        return written;
    }
    return writtenRecord();
}

commandResult_t CControllerCommands::mode(fuelMode_t mode) {
    bool ok = false;
    const char* name = "";
    const char* failure = "";
    // Each branch sets the switch result, the name put in the result and the message used on
    // failure.
    switch (mode) {
        case fuelMode_t::petrol:
            ok = m_device.workGas();
            name = "petrol";
            failure = "Nie powiodło się przełączenie na benzynę!";
            break;
        case fuelMode_t::lpg:
            ok = m_device.workLPG();
            name = "lpg";
            failure = "Nie powiodło się przełączenie na LPG!";
            break;
        case fuelMode_t::automatic:
            ok = m_device.workAuto();
            name = "auto";
            failure = "Nie powiodło się przełączenie w tryb AUTO!";
            break;
    }
    if (!ok) {
        return failed(translate(failure));
    }
    CCliValue value = CCliValue::object();
    value.add("mode", CCliValue::text(name));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::errors(bool clear) {
    CCliValue value = CCliValue::object();
    if (clear) {
        // Clearing goes through resetDevice and returns only a confirmation, not the error memory.
        if (!m_device.resetDevice()) {
            return failed(translate("Nie można skasować błędów urządzenia"));
        }
        value.add("cleared", CCliValue::boolean(true));
        return {EXIT_STATUS_DONE, std::move(value)};
    }
    deviceErrors_t bytes{};
    if (!m_device.readErrors(bytes)) {
        return failed(translate("Nie można wczytać błędów urządzenia"));
    }
    CCliValue list = CCliValue::array();
    // The raw bytes are returned along with the decoded text.
    for (uint8_t b : bytes) {
        list.push(CCliValue::integer(b));
    }
    value.add("bytes", std::move(list));
    value.add("text", CCliValue::text(faultLines(m_device.decodeErrors(bytes))));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::injectors(const std::optional<uint8_t>& mask) {
    // The injector count comes from the record read at connection.
    const uint32_t injCount = m_device.settings().m_devInfo.m_injCount;
    if (mask) {
        // Channels beyond the controller's injectors have no injector to switch.
        if (!CInjectorMask::fits(*mask, injCount)) {
            // Checked before anything is sent, so a mask that does not fit gives the usage status
            // and the controller is untouched.
            return refused(translate("Maska zawiera wtryskiwacze, których sterownik nie ma"));
        }
        if (!m_device.setInjectors(*mask)) {
            m_hooks.report(translate("Nie można ustawić maski wtryskiwaczy LPG"));
            return failed(uncertainState("injectors"));
        }
    }
    uint8_t current = 0;
    // The mask is read back even after setting it, so the result shows what the controller
    // reports.
    if (!m_device.getInjectors(current)) {
        return failed(translate("Nie można odczytać maski wtryskiwaczy LPG"));
    }
    CCliValue value = CCliValue::object();
    value.add("mask", CCliValue::integer(CInjectorMask::shown(current, injCount)));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::levelSensor(
    const std::optional<levelThresholds_t>& thresholds) {
    // The write happens only when thresholds were given; without them the command just reads.
    if (thresholds && !m_device.writeFuelSensor(CLevelSensor::toBlock(*thresholds))) {
        m_hooks.report(translate("Nie można wpisać ustawień czujnika poziomu gazu do urządzenia"));
        // notSent means the failure came before anything went out, so the state is known to be
        // unchanged.
        if (m_device.lastWriteEnd() == writeEnd_t::notSent) {
            return failed(translate("Do sterownika nic nie wpisano"));
        }
        return failed(uncertainState("level-sensor"));
    }
    CLPGDevice::fuelSensorBlock_t block{};
    if (!m_device.readFuelSensor(block)) {
        return failed(translate("Nie można wczytać ustawień czujnika poziomu gazu z urządzenia"));
    }
    // The result is built from the read-back block, not from the thresholds that were asked for.
    const levelThresholds_t read = CLevelSensor::fromBlock(block);
    CCliValue list = CCliValue::array();
    for (uint8_t t : read) {
        list.push(CCliValue::integer(t));
    }
    CCliValue value = CCliValue::object();
    value.add("thresholds", std::move(list));
    value.add("type", CCliValue::text(CLevelSensor::typeName(read)));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::mount(const cliRequest_t& request) {
    if (!needRecord()) {
        return failed({});
    }
    // The edits go straight into the device's own record, not into a copy.
    devInfo_t& info = m_device.settings().m_devInfo;
    bool serviceEntered = false;
    if (request.clear) {
        CMountData::clear(info);
    } else if (request.mountSet) {
        // applyTo returns a refusal text, or an empty string, and sets serviceEntered when this
        // command entered the service name.
        const std::string refusal = request.mountEdit.applyTo(info, m_device.getMountServiceName(),
                                                              CMountData::today(), serviceEntered);
        if (!refusal.empty()) {
            return refused(refusal);
        }
    }
    if (request.clear || request.mountSet) {
        if (!m_device.writeMountData()) {
            // A snapshot that could not be stored has said why: nothing went out.
            if (m_device.lastWriteEnd() == writeEnd_t::notSent) {
                return failed(translate("Do sterownika nic nie wpisano"));
            }
            m_hooks.report(translate("Nie udało się wpisać danych montażowych do sterownika"));
            return failed(uncertainState("mount"));
        }
        // Only a name this workshop entered is remembered, never one read from a controller.
        m_device.rememberMountService(info.m_mountService, serviceEntered);
    }
    // A plain mount, with neither --clear nor --set, only returns the data already in the record.
    return {EXIT_STATUS_DONE, mountValue(info)};
}

// The keys always come in the same order: date, service, injsize, engine.
CCliValue CControllerCommands::mountValue(const devInfo_t& info) {
    CCliValue value = CCliValue::object();
    value.add("date", CCliValue::text(info.m_mountDate))
        .add("service", CCliValue::text(info.m_mountService))
        .add("injsize", CCliValue::text(info.m_injSize))
        .add("engine", CCliValue::text(info.m_engine));
    return value;
}
