#include "cli/controllercommands.h"

#include <algorithm>
#include <ctime>

#include "cli/clitexts.h"
#include "cli/exitstatus.h"
#include "cli/levelsensor.h"
#include "cli/mountdataedit.h"
#include "data/settingsfile.h"
#include "multilang/translate.h"

namespace {

const char* const WRITE_FAILED = "Nie powiodło się wpisanie ustawień do urządzenia!";
const char* const RESET_FAILED = "Nie powiodło się zresetowanie urządzenia!";

// The fault lines of the decoder without the empty lines its CR LF framing leaves.
std::string faultLines(const std::string& decoded) {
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

bool named(const std::vector<settingChange_t>& changes, const char* key) {
    return std::any_of(changes.begin(), changes.end(),
                       [&](const settingChange_t& c) { return c.field->key == key; });
}

}  // namespace

CControllerCommands::CControllerCommands(CLPGDevice& device, CCliHooks& hooks, bool recordComplete)
    : m_device(device), m_hooks(hooks), m_recordComplete(recordComplete) {}

commandResult_t CControllerCommands::failed(const std::string& message) {
    if (!message.empty()) {
        m_hooks.report(message);
    }
    return {EXIT_STATUS_FAILED, {}};
}

commandResult_t CControllerCommands::refused(const std::string& message) {
    m_hooks.report(message);
    return {EXIT_STATUS_USAGE, {}};
}

bool CControllerCommands::needRecord() {
    if (!m_recordComplete) {
        m_hooks.report(cliTranslate("Ustawienia sterownika nie zostały odczytane w całości"));
    }
    return m_recordComplete;
}

commandResult_t CControllerCommands::record() const {
    return {EXIT_STATUS_DONE, CSettingsFields::toValue(m_device.settings())};
}

commandResult_t CControllerCommands::scan() {
    CCliValue value = CCliValue::object();
    const CSerialPort& port = m_device.port();
    const bool onPort = !m_device.isDemo() && port.isOpen();
    value.add("port", onPort && port.getPortNumber() != 0 ? CCliValue::integer(port.getPortNumber())
                                                          : CCliValue());
    value.add("path", onPort ? CCliValue::text(port.getPath()) : CCliValue());
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::info() {
    if (!needRecord()) {
        return failed({});
    }
    if (!m_device.readStatistic()) {
        return failed(cliTranslate("Nie można odczytać liczników czasu pracy"));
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
    if (!needRecord()) {
        return failed({});
    }
    return record();
}

commandResult_t CControllerCommands::set(const std::vector<settingChange_t>& changes) {
    if (!needRecord()) {
        return failed({});
    }
    const settings_t before = m_device.settings();
    settings_t after = before;
    for (const settingChange_t& change : changes) {
        change.field->write(after, change.value);
    }
    // Choosing an injector type brings its defaults, unless the same command sets them.
    if (after.m_injectorType != before.m_injectorType) {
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
    bool settingsChanged = false;
    bool tableChanged = false;
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (field.settable && field.read(after) != field.read(before)) {
            (field.setupTime ? tableChanged : settingsChanged) = true;
        }
    }
    // The petrol injection type and its signal take effect only in a controller that runs on
    // petrol and is reset afterwards.
    const bool needsReset = after.m_engineSignalBehavior != before.m_engineSignalBehavior;
    m_device.settings() = after;
    if (needsReset) {
        m_device.workGasAndWait();
    }
    if (settingsChanged && !m_device.writeSettings()) {
        return failed(translate(WRITE_FAILED));
    }
    if (tableChanged && !m_device.writeSetupTimes()) {
        return failed(translate(WRITE_FAILED));
    }
    if (needsReset && !m_device.resetDevice()) {
        return failed(translate(RESET_FAILED));
    }
    return record();
}

commandResult_t CControllerCommands::save(const std::string& file) {
    if (!needRecord()) {
        return failed({});
    }
    m_device.settings().m_timeStamp = settingsTimeStamp();
    if (!writeSettingsFile(file, m_device.settings())) {
        return failed(cliTranslate("Nie można wpisać ustawień do pliku z danymi samochodu") + ": " +
                      file);
    }
    CCliValue value = CCliValue::object();
    value.add("saved", CCliValue::text(file));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::load(const settings_t& loaded) {
    if (!m_device.applySettings(loaded)) {
        return failed({});
    }
    return record();
}

commandResult_t CControllerCommands::factoryReset() {
    if (!m_device.restoreFactorySettings()) {
        return failed({});
    }
    return record();
}

commandResult_t CControllerCommands::mode(fuelMode_t mode) {
    bool ok = false;
    const char* name = "";
    const char* failure = "";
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
    for (uint8_t b : bytes) {
        list.push(CCliValue::integer(b));
    }
    value.add("bytes", std::move(list));
    value.add("text", CCliValue::text(faultLines(m_device.decodeErrors(bytes))));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::injectors(const std::optional<uint8_t>& mask) {
    const uint32_t injCount = m_device.settings().m_devInfo.m_injCount;
    if (mask) {
        // Channels beyond the controller's injectors have no injector to switch.
        if (injCount > 0 && injCount < 8 && (*mask >> injCount) != 0) {
            return refused(cliTranslate("Maska zawiera wtryskiwacze, których sterownik nie ma"));
        }
        if (!m_device.setInjectors(*mask)) {
            return failed(cliTranslate("Nie można ustawić maski wtryskiwaczy LPG"));
        }
    }
    uint8_t current = 0;
    if (!m_device.getInjectors(current)) {
        return failed(cliTranslate("Nie można odczytać maski wtryskiwaczy LPG"));
    }
    CCliValue value = CCliValue::object();
    value.add("mask", CCliValue::integer(shownMask(current, injCount)));
    return {EXIT_STATUS_DONE, std::move(value)};
}

commandResult_t CControllerCommands::levelSensor(
    const std::optional<levelThresholds_t>& thresholds) {
    if (thresholds && !m_device.writeFuelSensor(CLevelSensor::toBlock(*thresholds))) {
        return failed(translate("Nie można wpisać ustawień czujnika poziomu gazu do urządzenia"));
    }
    CLPGDevice::fuelSensorBlock_t block{};
    if (!m_device.readFuelSensor(block)) {
        return failed(translate("Nie można wczytać ustawień czujnika poziomu gazu z urządzenia"));
    }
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
    devInfo_t& info = m_device.settings().m_devInfo;
    if (request.clear) {
        CMountData::clear(info);
    } else if (request.mountSet) {
        const std::string refusal =
            request.mountEdit.applyTo(info, m_device.getMountServiceName(), CMountData::today());
        if (!refusal.empty()) {
            return refused(refusal);
        }
    }
    if (request.clear || request.mountSet) {
        if (!m_device.writeMountData()) {
            return failed(translate(WRITE_FAILED));
        }
        if (request.mountSet) {
            m_device.setMountServiceName(info.m_mountService);
        }
    }
    return {EXIT_STATUS_DONE, mountValue(info)};
}

void CControllerCommands::applyInjectorDefaults(settings_t& record) {
    switch (record.m_injectorType) {
        case 1:  // VALTEK 3 OHM
            record.m_pwmOffset = 4.0;
            record.m_pwm = 50.0;
            record.m_injectorWarmingImpulse = 1.8;
            break;
        case 9:  // VALTEK 1 OHM
            record.m_pwmOffset = 3.0;
            record.m_pwm = 35.0;
            record.m_injectorWarmingImpulse = 1.0;
            break;
        default:  // MATRIX and any other
            record.m_pwmOffset = 4.0;
            record.m_pwm = 50.0;
            record.m_injectorWarmingImpulse = 0.8;
            break;
    }
}

uint8_t CControllerCommands::shownMask(uint8_t mask, uint32_t injCount) {
    if (injCount == 4) {
        return mask & 0x0F;
    }
    if (injCount == 6) {
        return mask & 0x3F;
    }
    return mask;
}

CCliValue CControllerCommands::mountValue(const devInfo_t& info) {
    CCliValue value = CCliValue::object();
    value.add("date", CCliValue::text(info.m_mountDate))
        .add("service", CCliValue::text(info.m_mountService))
        .add("injsize", CCliValue::text(info.m_injSize))
        .add("engine", CCliValue::text(info.m_engine));
    return value;
}
