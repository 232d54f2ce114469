#include "cli/cliapp.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

#include "about/programversion.h"
#include "cli/calibrationcommands.h"
#include "cli/console.h"
#include "cli/controllercommands.h"
#include "cli/diagcommand.h"
#include "cli/doctorcommand.h"
#include "cli/exitstatus.h"
#include "cli/historycommands.h"
#include "cli/interruptsignal.h"
#include "cli/jsonwriter.h"
#include "cli/reportcommand.h"
#include "cli/secretinput.h"
#include "cli/textwriter.h"
#include "cli/usage.h"
#include "data/settingsfile.h"
#include "errors/ierror.h"
#include "multilang/translate.h"
#include "platform/accesscode.h"
#include "platform/locale.h"

namespace {

// Commands that change the controller or a file: once begun they are finished, Ctrl-C or not.
bool changesSomething(const cliRequest_t& r) {
    switch (r.command) {
        case cliCommand_t::set:
        case cliCommand_t::save:
        case cliCommand_t::load:
        case cliCommand_t::factoryReset:
        case cliCommand_t::mode:
            return true;
        case cliCommand_t::history:
            return !r.restore.empty();
        case cliCommand_t::errors:
            return r.clear;
        case cliCommand_t::injectors:
            return r.mask.has_value();
        case cliCommand_t::levelSensor:
            return r.thresholds.has_value();
        case cliCommand_t::mount:
            return r.clear || r.mountSet;
        default:
            return false;
    }
}

// The command that shows what a failed change may have left in the controller.
std::string checkCommandOf(const cliRequest_t& r) {
    switch (r.command) {
        case cliCommand_t::mount:
            return "mount";
        case cliCommand_t::levelSensor:
            return "level-sensor";
        case cliCommand_t::injectors:
            return "injectors";
        case cliCommand_t::errors:
            return "errors";
        default:
            return "settings";
    }
}

diagFormat_t diagFormatOf(const cliRequest_t& request) {
    return request.csv ? diagFormat_t::csv
                       : (request.json ? diagFormat_t::json : diagFormat_t::text);
}

}  // namespace

CCliApp::CCliApp(std::istream& in, std::ostream& out, std::ostream& err)
    : m_in(in), m_out(out), m_err(err), m_hooks(err) {}

int CCliApp::run(const std::vector<std::string>& args) {
    const int language = CCommandLine::languageOption(args);
    setCurrentLanguage(language >= 0 ? language : startLanguage());
    const parseResult_t parsed = CCommandLine::parse(args);
    if (!parsed.ok) {
        m_hooks.report(parsed.error);
        m_hooks.report(translate("Użyj --help, aby zobaczyć opis użycia"));
        return EXIT_STATUS_USAGE;
    }
    const cliRequest_t& request = parsed.request;
    m_hooks.setProgress(request.verbose     ? progress_t::immediate
                        : m_errorIsTerminal ? progress_t::delayed
                                            : progress_t::silent);
    if (request.version) {
        m_out << versionText("orven-cli");
        m_out.flush();
        return m_out ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED;
    }
    if (request.help) {
        m_out << (request.command == cliCommand_t::none ? CUsage::general()
                                                        : CUsage::command(request.command));
        m_out.flush();
        return m_out ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED;
    }
    try {
        return runRequest(request);
    } catch (const IError& error) {
        // Before the command ran (an error during it is reported where the device is known):
        // nothing went to the controller.
        m_hooks.report(describe(error));
        if (changesSomething(request)) {
            m_hooks.report(translate("Do sterownika nic nie wpisano"));
        }
    } catch (const std::exception&) {
        m_hooks.report("Błąd krytyczny.");
    }
    return EXIT_STATUS_FAILED;
}

int CCliApp::runRequest(const cliRequest_t& request) {
    // A recording is read without any controller.
    if (request.command == cliCommand_t::diag && !request.replay.empty()) {
        return CDiagCommand::replay(request.replay, m_hooks, m_out, diagFormatOf(request),
                                    request.csvLocale
                                        ? std::optional(csvStyle_t::spreadsheet(getLanguage()))
                                        : std::nullopt);
    }
    settings_t loaded;
    if (const int status = prepare(request, loaded); status != EXIT_STATUS_DONE) {
        return status;
    }
    CLPGDevice device;
    device.setHooks(&m_hooks);
    device.setTiming(m_timing);
    device.buildDecoders();
    if (request.command == cliCommand_t::doctor) {
        return doctor(request, device, m_out);
    }
    const bool explains = request.command == cliCommand_t::scan && !request.demo;
    // scan explains a failed search port by port below: the port lines would say it twice.
    m_hooks.setPortFailuresShown(!explains);
    const bool connected = connect(request, device);
    m_hooks.setPortFailuresShown(true);
    if (!connected) {
        m_hooks.report(translate("Nie można nawiązać komunikacji z urządzeniem LPG"));
        if (explains) {
            // Why, port by port, on the error stream: the result stays what scripts expect.
            doctor(request, device, m_err);
        } else if (!request.demo) {
            m_hooks.report(translate("Przyczynę i radę podaje: orven-cli doctor"));
        }
        return EXIT_STATUS_NO_CONTROLLER;
    }
    const unsigned writesBefore = device.writesSent();
    try {
        return execute(request, device, loaded);
    } catch (const IError& error) {
        // The line failed in the middle of an operation: say what went out before it.
        m_hooks.report(describe(error));
        if (changesSomething(request)) {
            reportUnfinished(request, device, writesBefore);
        }
    }
    return EXIT_STATUS_FAILED;
}

void CCliApp::reportUnfinished(const cliRequest_t& request, const CLPGDevice& device,
                               unsigned writesBefore) {
    const CLPGDevice::recordWrite_t& record = device.recordWrite();
    if (record.step != writeStep_t::none) {
        m_hooks.report(CControllerCommands::writeOutcome(record.parts, record.step));
    } else if (device.writesSent() == writesBefore && request.command != cliCommand_t::mode) {
        // A mode switch is its own change; anything else that sent no write changed nothing.
        m_hooks.report(translate("Do sterownika nic nie wpisano"));
    } else {
        m_hooks.report(CControllerCommands::uncertainState(checkCommandOf(request)));
    }
}

int CCliApp::prepare(const cliRequest_t& request, settings_t& loaded) {
    if (request.command == cliCommand_t::load || request.command == cliCommand_t::diff) {
        return prepareLoad(request.file, loaded);
    }
    if (request.command == cliCommand_t::mount && request.clear) {
        std::string code = request.code.value_or("");
        // "-" takes the code from the first line of the input, out of sight of process lists.
        if (code == "-") {
            code = readCode();
        }
        return checkAccessCode(code);
    }
    return EXIT_STATUS_DONE;
}

int CCliApp::prepareLoad(const std::string& file, settings_t& loaded) {
    CSettingsFile settingsFile;
    const bool opened = settingsFile.open(file, false);
    if (!opened || !settingsFile.readRecord(loaded)) {
        const std::string problem = opened ? settingsFile.missingLine() : settingsFile.problem();
        m_hooks.report(translate("Nie można wczytać ustawień z pliku") + ": " + file +
                       (problem.empty() ? "" : ": " + problem));
        return EXIT_STATUS_FAILED;
    }
    // The record reader reads what is no number as 0 and clamps what does not fit; a file whose
    // values would change on the way to the controller is refused as a whole instead.
    if (const std::string refused = settingsFile.checkValues(); !refused.empty()) {
        m_hooks.report(translate("Nieprawidłowa wartość w pliku") + ": " + file + ": " + refused);
        return EXIT_STATUS_FAILED;
    }
    return EXIT_STATUS_DONE;
}

std::string CCliApp::readCode() {
    std::string code;
    if (&m_in == &std::cin && &m_err == &std::cerr) {
        CSecretInput::readLine(m_in, m_err, translate("Kod dostępu") + ": ", code);
    } else {
        std::getline(m_in, code);
    }
    if (!code.empty() && code.back() == '\r') {
        code.pop_back();
    }
    return code;
}

int CCliApp::checkAccessCode(const std::string& given) {
    if (!CAccessCode().matches(given)) {
        // A refusal like any other refused value: nothing was sent.
        m_hooks.report(translate("Nieprawidłowy kod dostępu"));
        return EXIT_STATUS_USAGE;
    }
    return EXIT_STATUS_DONE;
}

bool CCliApp::connect(const cliRequest_t& request, CLPGDevice& device) {
    if (request.demo) {
        device.enterDemo();
        return true;
    }
    if (!request.portPath.empty()) {
        return device.tryPath(request.portPath);
    }
    if (request.comNumber != 0) {
        return device.tryPort(request.comNumber);
    }
    return device.searchPorts();
}

std::string CCliApp::describe(const IError& error) {
    return error.getReason().empty() ? error.getMessage()
                                     : error.getMessage() + ": " + error.getReason();
}

int CCliApp::execute(const cliRequest_t& request, CLPGDevice& device, const settings_t& loaded) {
    // From here Ctrl-C waits for the operation in progress, so that no write is left half done;
    // a write sequence that has sent nothing yet stops at once.
    const CInterruptSignal interrupt;
    const CCliHooks::CInterruptScope stop(m_hooks, interrupt);
    const bool recordComplete = m_hooks.errorsShown() == 0;
    // A comparison needs both sides: a controller whose record did not read whole is no side.
    if (!recordComplete &&
        (request.command == cliCommand_t::diff || request.command == cliCommand_t::load ||
         request.command == cliCommand_t::history)) {
        m_hooks.report(translate("Ustawienia sterownika nie zostały odczytane w całości"));
        return EXIT_STATUS_NO_CONTROLLER;
    }
    if (request.command == cliCommand_t::diag) {
        CDiagCommand command(device, m_hooks, m_out, diagFormatOf(request));
        if (request.csvLocale) {
            command.setCsvStyle(csvStyle_t::spreadsheet(getLanguage()));
        }
        if (!request.record.empty() && !command.recordTo(request.record)) {
            return EXIT_STATUS_FAILED;
        }
        return command.run(request.count, interrupt);
    }
    const bool changes = changesSomething(request);
    if (changes && interrupt.raised()) {
        m_hooks.report(translate("Przerwano; do sterownika nic nie wpisano"));
        return EXIT_STATUS_INTERRUPTED;
    }
    if (request.command == cliCommand_t::autocal || request.command == cliCommand_t::driveMap) {
        return calibrate(request, device, interrupt);
    }
    if (request.command == cliCommand_t::diff) {
        // Printed whatever it found: the exit status says equal or different, as diff does.
        const commandResult_t result = CHistoryCommands(device, m_hooks).diff(loaded);
        print(request, result);
        return result.status;
    }
    if (request.command == cliCommand_t::load ||
        (request.command == cliCommand_t::history && !request.restore.empty())) {
        const int confirmed = confirmWrite(request, device, loaded, interrupt);
        if (confirmed == EXIT_STATUS_INTERRUPTED) {
            m_hooks.report(translate("Przerwano; do sterownika nic nie wpisano"));
            return confirmed;
        }
        if (confirmed != EXIT_STATUS_DONE) {
            m_hooks.report(translate("Do sterownika nic nie wpisano"));
            return confirmed;
        }
    }
    CControllerCommands commands(device, m_hooks, recordComplete);
    commandResult_t result;
    switch (request.command) {
        case cliCommand_t::history:
            result =
                !request.restore.empty()
                    ? CHistoryCommands(device, m_hooks)
                          .restore(
                              request.restore,
                              [&] { return askToWrite(request, interrupt) == EXIT_STATUS_DONE; })
                    : CHistoryCommands(device, m_hooks).history();
            break;
        case cliCommand_t::scan:
            result = commands.scan();
            break;
        case cliCommand_t::info:
            result = commands.info();
            break;
        case cliCommand_t::settings:
            result = commands.settings();
            break;
        case cliCommand_t::set:
            result = commands.set(request.changes);
            break;
        case cliCommand_t::save:
            result = commands.save(request.file);
            break;
        case cliCommand_t::load:
            result = commands.load(loaded);
            break;
        case cliCommand_t::factoryReset:
            result = commands.factoryReset();
            break;
        case cliCommand_t::mode:
            result = commands.mode(request.mode);
            break;
        case cliCommand_t::errors:
            result = commands.errors(request.clear);
            break;
        case cliCommand_t::injectors:
            result = commands.injectors(request.mask);
            break;
        case cliCommand_t::levelSensor:
            result = commands.levelSensor(request.thresholds);
            break;
        case cliCommand_t::mount:
            result = commands.mount(request);
            break;
        case cliCommand_t::report:
            result = CReportCommand(device, m_hooks).run(request.file, request.reportFields);
            break;
        default:
            return EXIT_STATUS_USAGE;
    }
    if (result.status != EXIT_STATUS_DONE) {
        return result.status;
    }
    if (!request.field.empty()) {
        const CCliValue* member = result.value.find(request.field);
        result.value = member ? *member : CCliValue();
    }
    errno = 0;
    print(request, result);
    if (!m_out) {
        const int err = errno;
        m_hooks.report(translate("Nie można zapisać wyniku") +
                       (err != 0 ? std::string(": ") + std::strerror(err) : ""));
        return EXIT_STATUS_FAILED;
    }
    if (interrupt.raised()) {
        // A change that went through is reported as done: the controller holds it.
        if (changes) {
            m_hooks.report(translate("Ctrl-C w trakcie zmiany: zmianę dokończono"));
            return EXIT_STATUS_DONE;
        }
        m_hooks.report(translate("Przerwano"));
        return EXIT_STATUS_INTERRUPTED;
    }
    return EXIT_STATUS_DONE;
}

int CCliApp::doctor(const cliRequest_t& request, CLPGDevice& device, std::ostream& out) {
    const CPortDoctor doctor;
    CDoctorCommand command(device, doctor);
    // A port the search left open is ours: examined while we hold it, it would look busy.
    device.releasePort();
    // The doctor explains failures itself: the device's own port messages would repeat them.
    device.setHooks(nullptr);
    const auto found = command.run(command.ports(request.portPath, request.comNumber));
    device.setHooks(&m_hooks);
    if (request.json && &out == &m_out) {
        out << CJsonWriter::write(CDoctorCommand::toValue(found, doctor)) << "\n";
    } else {
        CDoctorCommand::writeText(out, found, doctor,
                                  request.portPath.empty() && request.comNumber == 0);
    }
    out.flush();
    const bool answers = std::any_of(found.begin(), found.end(), [](const portDiagnosis_t& d) {
        return d.cause == portCause_t::answers;
    });
    return answers ? EXIT_STATUS_DONE : EXIT_STATUS_NO_CONTROLLER;
}

int CCliApp::confirmWrite(const cliRequest_t& request, CLPGDevice& device, const settings_t& loaded,
                          const CInterruptSignal& interrupt) {
    if (request.command != cliCommand_t::load) {
        return EXIT_STATUS_DONE;  // restore shows its differences itself once the snapshot is read
    }
    const auto changes = CSettingsDiff::loadChanges(device.settings(), loaded);
    m_hooks.report(translate("Różnice względem sterownika:") + "\n" +
                   CSettingsDiff::describe(changes));
    // Nothing to ask about when nothing differs (the load then sends nothing).
    if (changes.empty()) {
        return EXIT_STATUS_DONE;
    }
    return askToWrite(request, interrupt);
}

int CCliApp::askToWrite(const cliRequest_t& request, const CInterruptSignal& interrupt) {
    // Scripts feed no terminal: they asked for the write by running it.
    if (request.yes || &m_in != &std::cin || !CConsole::inputIsTerminal()) {
        return EXIT_STATUS_DONE;
    }
    m_err << translate("Wpisać te ustawienia do sterownika?") << " [y/N] " << std::flush;
    // Ctrl-C restarts a blocked read: the question waits for input in short steps instead.
    if (!interrupt.waitForInput()) {
        m_err << "\n";
        return EXIT_STATUS_INTERRUPTED;
    }
    std::string answer;
    std::getline(m_in, answer);
    const bool yes = !answer.empty() &&
                     (answer[0] == 'y' || answer[0] == 'Y' || answer[0] == 't' || answer[0] == 'T');
    return yes ? EXIT_STATUS_DONE : EXIT_STATUS_FAILED;
}

int CCliApp::calibrate(const cliRequest_t& request, CLPGDevice& device,
                       const CInterruptSignal& interrupt) {
    const bool terminal = &m_err == &std::cerr && CConsole::errorIsTerminal();
    CCalibrationCommands commands(
        device, m_hooks, {m_in, m_out, m_err, request.json, terminal, request.verbose || terminal});
    return request.command == cliCommand_t::autocal
               ? commands.autocal(request.yes, interrupt)
               : commands.driveMap(request.seconds, request.write, interrupt);
}

void CCliApp::print(const cliRequest_t& request, const commandResult_t& result) {
    const CCliValue& value = result.value;
    if (!request.field.empty() && !request.json) {
        m_out << value.scalarText() << "\n";
    } else if (request.json) {
        m_out << CJsonWriter::write(value) << "\n";
    } else if (!result.text.empty()) {
        m_out << result.text;
    } else {
        m_out << CTextWriter::write(value);
    }
    m_out.flush();
}
