/*
 * Turns the argument list into a cliRequest_t in one forward pass held by CParser. Global options
 * come first, up to the first argument without a leading dash; then the command name; then its
 * "--" options, mixed in any order with positional arguments; and finally the per-command checks
 * of those positionals. Every failure path records only the first message and returns false or
 * stops, so the error names the earliest mistake found. The static CCommandLine helpers look up
 * language codes and command names and read bounded whole numbers in decimal or hexadecimal.
 */
#include "cli/commandline.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "cli/reportcommand.h"
#include "multilang/translate.h"

namespace {

// One command word and its enum value; commandOf searches COMMANDS in order, and an unlisted word
// gives none.
struct commandName_t {
    const char* name;
    cliCommand_t command;
};

constexpr commandName_t COMMANDS[] = {
    {"scan", cliCommand_t::scan},
    {"info", cliCommand_t::info},
    {"settings", cliCommand_t::settings},
    {"set", cliCommand_t::set},
    {"save", cliCommand_t::save},
    {"load", cliCommand_t::load},
    {"factory-reset", cliCommand_t::factoryReset},
    {"mode", cliCommand_t::mode},
    {"errors", cliCommand_t::errors},
    {"diag", cliCommand_t::diag},
    {"injectors", cliCommand_t::injectors},
    {"level-sensor", cliCommand_t::levelSensor},
    {"mount", cliCommand_t::mount},
    {"autocal", cliCommand_t::autocal},
    {"drive-map", cliCommand_t::driveMap},
    {"diff", cliCommand_t::diff},
    {"history", cliCommand_t::history},
    {"doctor", cliCommand_t::doctor},
    {"report", cliCommand_t::report},
};

// Used only after the command, to tell the user that a global option came too late rather than
// that it is unknown.
constexpr std::array<const char*, 6> GLOBAL_OPTIONS{"--port", "--com",  "--demo",
                                                    "--lang", "--json", "--verbose"};
// The position in this array is the language index that --lang yields: for example "ru" gives 2.
constexpr std::array<const char*, 5> LANGUAGE_CODES{"pl", "en", "ru", "it", "de"};

// Highest number of samples one diag run can be asked for.
constexpr unsigned long MAX_SAMPLE_COUNT = 1000000000;

// Checked both before the command and anywhere after it.
bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// Only the part before '=' is compared, so "--lang=en" matches "--lang" and "--json=1" matches
// "--json".
bool isGlobalOption(const std::string& arg) {
    const std::string name = arg.substr(0, arg.find('='));
    return std::find(GLOBAL_OPTIONS.begin(), GLOBAL_OPTIONS.end(), name) != GLOBAL_OPTIONS.end();
}

class CParser {
  public:
    // m_args is held by reference, so the vector must outlive the parser; parse keeps both within
    // one call.
    explicit CParser(const std::vector<std::string>& args) : m_args(args) {}

    // --help or --version ends the global scan early, so the command and anything after it are
    // never checked; the connection clash is still checked first.
    parseResult_t run() {
        if (parseGlobals() && exclusiveConnection() && !m_result.request.help &&
            !m_result.request.version) {
            parseCommand();
        }
        // The result is moved out, so each parser is run once.
        return std::move(m_result);
    }

  private:
    // Only the first failure is kept; later calls still return false so callers unwind, but they
    // do not overwrite the message. The detail is appended after ": ", as in "message: --port".
    bool fail(const char* polish, const std::string& detail = {}) {
        if (m_result.ok) {
            m_result.ok = false;
            m_result.error = translate(polish) + (detail.empty() ? "" : ": " + detail);
        }
        return false;
    }

    // Takes a message that is already complete and translated, such as one built from a value
    // checker's refusal.
    bool failWith(std::string text) {
        if (m_result.ok) {
            m_result.ok = false;
            m_result.error = std::move(text);
        }
        return false;
    }

    bool atEnd() const { return m_next >= m_args.size(); }

    // The value of an option given as "--name value" or "--name=value".
    bool optionValue(const std::string& arg, const std::string& name, std::string& value) {
        // The "--name=value" form is recognised only when '=' follows the name directly. Both a
        // missing next argument and an empty value such as "--count=" are refused.
        if (arg.size() > name.size() && arg[name.size()] == '=') {
            value = arg.substr(name.size() + 1);
        } else if (atEnd()) {
            return fail("Brak wartości opcji", name);
        } else {
            // The next argument is taken whatever it looks like, so in "--port --demo" the text
            // "--demo" becomes the port path.
            value = m_args[m_next++];
        }
        if (value.empty()) {
            return fail("Brak wartości opcji", name);
        }
        return true;
    }

    // A valued global option may be given once.
    bool onceValue(const std::string& arg, const std::string& name, bool& seen,
                   std::string& value) {
        // Each valued global option has its own seen flag, so giving "--port a --port b" is
        // refused rather than letting the last one win.
        if (seen) {
            return fail("Opcja podana więcej niż raz", name);
        }
        seen = true;
        return optionValue(arg, name, value);
    }

    // Up to the command (or --help): the options that apply to every command.
    bool parseGlobals() {
        // The three flags track which valued options were already seen in this scan.
        cliRequest_t& r = m_result.request;
        bool port = false, com = false, lang = false;
        while (!atEnd()) {
            const std::string arg = m_args[m_next];
            if (isHelp(arg)) {
                r.help = true;
                return true;
            }
            if (arg == "--version") {
                r.version = true;
                return true;
            }
            // The first argument not starting with '-' is the command; m_next is left pointing at
            // it for parseCommand.
            if (arg.rfind("-", 0) != 0) {
                return true;
            }
            // The index is advanced before optionValue runs, so its "--name value" form reads the
            // argument after the option.
            ++m_next;
            const std::string name = arg.substr(0, arg.find('='));
            std::string value;
            if (name == "--port") {
                if (!onceValue(arg, name, port, value)) {
                    return false;
                }
                r.portPath = value;
            } else if (name == "--com") {
                unsigned long number = 0;
                if (!onceValue(arg, name, com, value)) {
                    return false;
                }
                // The range starts at 1 because comNumber 0 means "not given" in the request, and
                // exclusiveConnection relies on that.
                if (!CCommandLine::parseWhole(value, 1, CCommandLine::HIGHEST_PORT_NUMBER,
                                              number)) {
                    return fail("Nieprawidłowa liczba", name + " " + value);
                }
                r.comNumber = static_cast<unsigned>(number);
            } else if (name == "--lang") {
                if (!onceValue(arg, name, lang, value)) {
                    return false;
                }
                r.language = CCommandLine::languageIndex(value);
                if (r.language < 0) {
                    return fail("Nieznany język (pl, en, ru, it, de)", value);
                }
            } else if (arg == "--demo") {
                r.demo = true;
            } else if (arg == "--json") {
                r.json = true;
            } else if (arg == "--verbose") {
                r.verbose = true;
            } else {
                // This branch also catches single-dash arguments such as "-x", since any leading
                // '-' is taken as an option here.
                return fail("Nieznana opcja", arg);
            }
        }
        return true;
    }

    bool exclusiveConnection() {
        const cliRequest_t& r = m_result.request;
        // Each connection option counts once; for example --port together with --demo gives 2 and
        // is refused, while none at all gives 0 and passes.
        const int ways =
            (r.portPath.empty() ? 0 : 1) + (r.comNumber != 0 ? 1 : 0) + (r.demo ? 1 : 0);
        return ways <= 1 || fail("Opcje --port, --com i --demo wykluczają się");
    }

    void parseCommand() {
        cliRequest_t& r = m_result.request;
        if (atEnd()) {
            fail("Brak polecenia");
            return;
        }
        // The name is kept as typed for messages, even when it turns out to be unknown.
        r.commandName = m_args[m_next++];
        r.command = CCommandLine::commandOf(r.commandName);
        if (r.command == cliCommand_t::none) {
            fail("Nieznane polecenie", r.commandName);
            return;
        }
        // --help anywhere after the command wins over every other mistake.
        if (std::any_of(m_args.begin() + static_cast<std::ptrdiff_t>(m_next), m_args.end(),
                        isHelp)) {
            // All remaining arguments are scanned before any is parsed, so "set badkey --help"
            // shows help instead of an error; a value that happens to be "-h" also counts.
            r.help = true;
            return;
        }
        std::vector<std::string> positional;
        while (!atEnd()) {
            const std::string arg = m_args[m_next++];
            // Only a "--" prefix marks an option here; a single-dash argument such as "-5" becomes
            // a positional one.
            if (arg.rfind("--", 0) == 0) {
                // The first bad option stops the loop, and the positional checks are then skipped.
                if (!commandOption(arg)) {
                    return;
                }
            } else {
                positional.push_back(arg);
            }
        }
        commandArguments(positional);
    }

    bool commandOption(const std::string& arg) {
        cliRequest_t& r = m_result.request;
        const cliCommand_t c = r.command;
        const std::string name = arg.substr(0, arg.find('='));
        // Each option is accepted only for the commands listed with it. The same word given to
        // another command falls through to the global-option or unknown-option message at the end.
        if ((c == cliCommand_t::factoryReset || c == cliCommand_t::autocal ||
             c == cliCommand_t::load || c == cliCommand_t::history) &&
            arg == "--yes") {
            r.yes = true;
        } else if ((c == cliCommand_t::errors || c == cliCommand_t::mount) && arg == "--clear") {
            r.clear = true;
        } else if (c == cliCommand_t::diag && arg == "--csv") {
            r.csv = true;
        } else if (c == cliCommand_t::diag && arg == "--csv-locale") {
            r.csv = true;
            r.csvLocale = true;
        } else if (c == cliCommand_t::diag && name == "--record") {
            if (!optionValue(arg, name, r.record)) {
                return false;
            }
        } else if (c == cliCommand_t::diag && name == "--replay") {
            if (!optionValue(arg, name, r.replay)) {
                return false;
            }
        } else if (c == cliCommand_t::diag && name == "--count") {
            std::string value;
            unsigned long count = 0;
            if (!optionValue(arg, name, value)) {
                return false;
            }
            // Unlike --seconds, the range starts at 0 here.
            if (!CCommandLine::parseWhole(value, 0, MAX_SAMPLE_COUNT, count)) {
                return fail("Nieprawidłowa liczba", name + " " + value);
            }
            r.count = static_cast<unsigned>(count);
        } else if (c == cliCommand_t::info && name == "--field") {
            std::string value;
            if (!optionValue(arg, name, value)) {
                return false;
            }
            // The keys info gives: the identity, counters and mounting data.
            if (value.rfind("m_devInfo.", 0) != 0 || CSettingsFields::find(value) == nullptr) {
                // Only keys under the m_devInfo. prefix are allowed, and they must exist in
                // CSettingsFields; a known key outside that prefix is still refused.
                return fail("Nieznany klucz", value);
            }
            r.field = value;
        } else if (c == cliCommand_t::history && name == "--restore") {
            // Like --record and --replay, a repeated --restore is not refused: the last value
            // given wins.
            if (!optionValue(arg, name, r.restore)) {
                return false;
            }
        } else if (c == cliCommand_t::driveMap && arg == "--write") {
            r.write = true;
        } else if (c == cliCommand_t::driveMap && name == "--seconds") {
            std::string value;
            unsigned long seconds = 0;
            if (!optionValue(arg, name, value)) {
                return false;
            }
            if (!CCommandLine::parseWhole(value, 1, CCommandLine::MAX_DRIVE_SECONDS, seconds)) {
                return fail("Nieprawidłowa liczba", name + " " + value);
            }
            r.seconds = static_cast<unsigned>(seconds);
        } else if (c == cliCommand_t::mount && arg == "--set") {
            r.mountSet = true;
        } else if (c == cliCommand_t::mount && name == "--code") {
            std::string value;
            // Repetition is checked before the value is read, because an empty optional means the
            // option was not seen.
            if (r.code.has_value()) {
                return fail("Opcja podana więcej niż raz", name);
            }
            if (!optionValue(arg, name, value)) {
                return false;
            }
            r.code = value;
        } else if (c == cliCommand_t::report &&
                   (name == "--out" || CReportCommand::isFieldOption(name.substr(2)))) {
            // operator[] creates an empty map entry on first use; optionValue never stores an
            // empty value, so a non-empty entry means the option was given before. name.substr(2)
            // drops the leading "--".
            std::string& value = name == "--out" ? r.file : r.reportFields[name.substr(2)];
            if (!value.empty()) {
                return fail("Opcja podana więcej niż raz", name);
            }
            // Returns directly, skipping the shared true at the end.
            return optionValue(arg, name, value);
        } else if (isGlobalOption(arg)) {
            // A global option placed after the command gets its own message instead of "unknown
            // option".
            return fail("Opcje globalne podaje się przed poleceniem", name);
        } else {
            return fail("Nieznana opcja", arg);
        }
        return true;
    }

    // Checks the number and form of the positional arguments for each command once all options are
    // known, so option-dependent rules such as mount's can see them.
    void commandArguments(const std::vector<std::string>& args) {
        cliRequest_t& r = m_result.request;
        switch (r.command) {
            case cliCommand_t::set:
                setArguments(args);
                break;
            case cliCommand_t::save:
            case cliCommand_t::load:
            case cliCommand_t::diff:
                if (exactly(args, 1)) {
                    // exactly has guaranteed one element here; this catches an explicit empty
                    // argument "". The file is still stored, but ok is already false.
                    if (args[0].empty()) {
                        fail("Pusta nazwa pliku");
                    }
                    r.file = args[0];
                }
                break;
            case cliCommand_t::mode:
                if (exactly(args, 1)) {
                    modeArgument(args[0]);
                }
                break;
            case cliCommand_t::injectors:
                injectorArguments(args);
                break;
            case cliCommand_t::levelSensor:
                thresholdArguments(args);
                break;
            case cliCommand_t::mount:
                mountArguments(args);
                break;
            case cliCommand_t::driveMap:
                // --seconds has a minimum of 1 when given, so 0 can only mean it was not given.
                if (exactly(args, 0) && r.seconds == 0) {
                    fail("Brak wartości opcji", "--seconds");
                }
                break;
            case cliCommand_t::report:
                // report accepts no positional file and writes only where --out says.
                if (exactly(args, 0) && r.file.empty()) {
                    fail("Brak wartości opcji", "--out");
                }
                break;
            case cliCommand_t::factoryReset:
                // The confirmation is checked here, so a factory reset without --yes sends nothing
                // to the controller.
                if (exactly(args, 0) && !r.yes) {
                    fail("Przywrócenie ustawień fabrycznych wymaga potwierdzenia opcją --yes");
                }
                break;
            default:
                // Every other command takes no positional arguments.
                exactly(args, 0);
                break;
        }
    }

    // Too many is reported with the first surplus argument as detail, for example args[1] when one
    // was expected.
    bool exactly(const std::vector<std::string>& args, size_t count) {
        if (args.size() > count) {
            return fail("Nadmiarowy argument", args[count]);
        }
        if (args.size() < count) {
            return fail("Brak argumentu");
        }
        return true;
    }

    // Each argument is split at its first '=', so in "a=b=c" the key is "a" and the value is
    // "b=c". The first bad item stops the loop, and the changes are kept in the order typed.
    void setArguments(const std::vector<std::string>& args) {
        cliRequest_t& r = m_result.request;
        if (args.empty()) {
            fail("Brak argumentu");
            return;
        }
        for (const std::string& item : args) {
            const size_t equals = item.find('=');
            if (equals == std::string::npos) {
                fail("Oczekiwano postaci KLUCZ=WARTOŚĆ", item);
                return;
            }
            const std::string key = item.substr(0, equals);
            const settingsField_t* field = CSettingsFields::find(key);
            if (field == nullptr) {
                fail("Nieznany klucz", key);
                return;
            }
            if (!field->settable) {
                fail("Tego klucza nie można zmienić", key);
                return;
            }
            const bool repeated = std::any_of(r.changes.begin(), r.changes.end(),
                                              [&](const auto& c) { return c.field == field; });
            if (repeated) {
                fail("Klucz podany więcej niż raz", key);
                return;
            }
            settingChange_t change{field, 0};
            // checkValue leaves an empty string when it accepts the text and fills change.value;
            // otherwise its text is the reason, shown after KEY=VALUE.
            const std::string refused =
                CSettingsFields::checkValue(*field, item.substr(equals + 1), change.value);
            if (!refused.empty()) {
                failWith(key + "=" + item.substr(equals + 1) + ": " + refused);
                return;
            }
            r.changes.push_back(change);
        }
    }

    void modeArgument(const std::string& name) {
        cliRequest_t& r = m_result.request;
        // The mode names are fixed English words, whatever --lang is.
        if (name == "petrol") {
            r.mode = fuelMode_t::petrol;
        } else if (name == "lpg") {
            r.mode = fuelMode_t::lpg;
        } else if (name == "auto") {
            r.mode = fuelMode_t::automatic;
        } else {
            fail("Nieznany tryb pracy (petrol, lpg lub auto)", name);
        }
    }

    void injectorArguments(const std::vector<std::string>& args) {
        // Without an argument no mask is set, and the command only reads the current one.
        if (args.empty()) {
            return;
        }
        unsigned long mask = 0;
        if (!exactly(args, 1)) {
            return;
        }
        // Decimal or 0x hexadecimal, so "0x0F" is accepted as 15.
        if (!CCommandLine::parseWhole(args[0], 0, 255, mask)) {
            fail("Nieprawidłowa liczba", args[0] + " (0..255)");
            return;
        }
        m_result.request.mask = static_cast<uint8_t>(mask);
    }

    void thresholdArguments(const std::vector<std::string>& args) {
        if (args.empty()) {
            return;
        }
        // Either no thresholds, which only reads them, or exactly four, which writes them.
        if (args.size() != 4) {
            fail("Podaj cztery progi albo żadnego");
            return;
        }
        levelThresholds_t thresholds{};
        for (size_t i = 0; i < 4; ++i) {
            unsigned long value = 0;
            if (!CCommandLine::parseWhole(args[i], 0, 255, value)) {
                fail("Nieprawidłowa liczba", args[i] + " (0..255)");
                return;
            }
            thresholds[i] = static_cast<uint8_t>(value);
        }
        // Each number is already within 0..255; this checks how the four relate to each other as
        // CLevelSensor::isValid defines it.
        if (!CLevelSensor::isValid(thresholds)) {
            failWith(translate("Nieprawidłowe wartości.") + "\n" +
                     translate("Powinny być wprowadzone w porządku rosnącym lub malejącym."));
            return;
        }
        m_result.request.thresholds = thresholds;
    }

    void mountArguments(const std::vector<std::string>& args) {
        cliRequest_t& r = m_result.request;
        // --set and --clear exclude each other, whatever the other arguments are.
        if (r.mountSet && r.clear) {
            fail("Opcje --set i --clear wykluczają się");
            return;
        }
        // --clear needs --code and takes no positional arguments.
        if (r.clear) {
            if (!r.code) {
                fail("Skasowanie danych montażowych wymaga opcji --code");
            } else {
                exactly(args, 0);
            }
            return;
        }
        // --code without --clear is reported as a surplus argument.
        if (r.code) {
            fail("Nadmiarowy argument", "--code");
            return;
        }
        // A plain mount, with neither --set nor --clear, only reads and takes no arguments.
        if (!r.mountSet) {
            exactly(args, 0);
            return;
        }
        if (args.empty()) {
            fail("Brak argumentu");
            return;
        }
        for (const std::string& item : args) {
            // Each item goes to mountEdit.addItem, which returns an empty string when it accepts
            // the item; the first refusal ends parsing with its own text.
            if (std::string refused = r.mountEdit.addItem(item); !refused.empty()) {
                failWith(std::move(refused));
                return;
            }
        }
    }

    const std::vector<std::string>& m_args;
    // The index of the next unread argument, shared by every step so each one continues where the
    // last stopped.
    size_t m_next = 0;
    parseResult_t m_result;
};

}  // namespace

parseResult_t CCommandLine::parse(const std::vector<std::string>& args) {
    return CParser(args).run();
}

// Mirrors parseGlobals' stop rule and reads no further than the global options. An invalid code
// gives -1 through languageIndex. For example, {"--com", "3", "--lang=de", "info"} gives 4.
int CCommandLine::languageOption(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (isHelp(arg) || arg.rfind("-", 0) != 0) {
            break;  // the command starts: its arguments are not global options
        }
        if (arg.rfind("--lang=", 0) == 0) {
            return languageIndex(arg.substr(7));
        }
        if (arg == "--lang") {
            return i + 1 < args.size() ? languageIndex(args[i + 1]) : -1;
        }
        if ((arg == "--port" || arg == "--com") && i + 1 < args.size()) {
            // Without this skip, the value "3" in "--com 3" would look like the command and end
            // the scan before a later --lang.
            ++i;  // its value
        }
    }
    return -1;
}

// Matching is exact and case-sensitive, so "EN" gives -1.
int CCommandLine::languageIndex(const std::string& code) {
    for (size_t i = 0; i < LANGUAGE_CODES.size(); ++i) {
        if (code == LANGUAGE_CODES[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

cliCommand_t CCommandLine::commandOf(const std::string& name) {
    for (const commandName_t& entry : COMMANDS) {
        if (name == entry.name) {
            return entry.command;
        }
    }
    return cliCommand_t::none;
}

// Reads an unsigned number with no sign, spaces or suffix. The maximum is checked after every
// digit, so reading stops early once it is exceeded. The minimum is checked only at the end, since
// adding digits only makes the value larger; leading zeros are allowed, so "007" gives 7.
bool CCommandLine::parseWhole(const std::string& text, unsigned long minimum, unsigned long maximum,
                              unsigned long& value) {
    int base = 10;
    size_t start = 0;
    // A prefix counts only when a digit follows it; "0x" alone stays decimal and then fails on the
    // 'x'. For example, "0x1F" is read in base 16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    // An empty text is refused.
    if (start >= text.size()) {
        return false;
    }
    unsigned long result = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        // For example, "255" runs 2, then 25, then 255.
        result = result * static_cast<unsigned>(base) + digit;
        if (result > maximum) {
            return false;
        }
    }
    // The minimum is checked here; for example, "0" against --seconds' minimum of 1 is refused.
    if (result < minimum) {
        return false;
    }
    value = result;
    return true;
}
