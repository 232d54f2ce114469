/*
 * Parses the simulator's command line into simProgramOptions_t. parse walks the arguments,
 * accepting only the --name form, and takes each value either from an inline =value or from the
 * next argument. It hands each option to apply, which checks the value and stores it; the first
 * error stops everything, with its text in m_error. Fault descriptions go through parseFault,
 * which reads colon-separated parts: kind, request type, an optional command, then key=value
 * settings. Names are matched after normalized drops case, hyphens and underscores, and numbers
 * are decimal or 0x hex.
 */
#include "sim/simcommandline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "data/cp1250.h"

namespace {

template <typename T>
struct named_t {
    // Names must be stored already normalized, because byName compares the normalized input
    // against them exactly.
    const char* name;  // lower case, without separators
    T value;
};

constexpr named_t<faultKind_t> FAULT_KINDS[] = {
    {"noanswer", faultKind_t::noAnswer},     {"corruptchecksum", faultKind_t::corruptChecksum},
    {"badheader", faultKind_t::badHeader},   {"garbage", faultKind_t::garbage},
    {"shortframe", faultKind_t::shortFrame}, {"statusbits", faultKind_t::statusBits},
    {"wrongtype", faultKind_t::wrongType},   {"delay", faultKind_t::delay},
    {"hangup", faultKind_t::hangUp},
};

// The message types a fault may target; messageTypeOf also uses this list to reject numbers that
// are no type of the protocol.
constexpr named_t<uint8_t> MESSAGE_TYPES[] = {
    {"diag", MSG_TYPE_DIAG},           {"setup", MSG_TYPE_SETUP},
    {"command", MSG_TYPE_COMMAND},     {"eeprom", MSG_TYPE_EEPROM},
    {"errors", MSG_TYPE_ERRORS},       {"table", MSG_TYPE_TABLE},
    {"devinfo", MSG_TYPE_DEVINFO},     {"fuelsensor", MSG_TYPE_FUEL_SENSOR},
    {"flags", MSG_TYPE_FLAGS},         {"mountdata", MSG_TYPE_MOUNT_DATA},
    {"statistic", MSG_TYPE_STATISTIC},
};

// Command names only: commandOf accepts any byte by number before it consults this table.
constexpr named_t<uint8_t> COMMANDS[] = {
    {"worklpg", CMD_WORK_LPG},
    {"workgas", CMD_WORK_GAS},
    {"workauto", CMD_WORK_AUTO},
    {"done", CMD_DONE},
    {"error", CMD_ERROR},
    {"diag", CMD_DIAG},
    {"setup", CMD_SETUP},
    {"clearerrors", CMD_CLEAR_ERRORS},
    {"eeprom", CMD_EEPROM},
    {"setuptable", CMD_SETUP_TABLE},
    {"devinfo", CMD_DEVINFO},
    {"fuelsensor", CMD_FUEL_SENSOR},
    {"flags", CMD_FLAGS},
    {"statistic", CMD_STATISTIC},
    {"mountdata", CMD_MOUNT_DATA},
    {"setinjectors", CMD_SET_INJECTORS},
    {"getinjectors", CMD_GET_INJECTORS},
    {"test", CMD_TEST},
};

// Lower case without '-' and '_', so that noAnswer, no-answer and NO_ANSWER are one name.
std::string normalized(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '-' && c != '_') {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// A decimal number, or a hexadecimal one after 0x, not above max.
std::optional<uint64_t> parseNumber(std::string_view text, uint64_t max) {
    int base = 10;
    // The prefix is stripped only when digits follow it; a bare "0x" stays decimal and fails
    // because from_chars stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    // from_chars accepts no sign and no spaces, and a value too large for uint64_t fails with an
    // error instead of wrapping.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be consumed. For example, with a max of 255, "12a" fails at the a,
    // "0x1F" gives 31 and "300" fails.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

template <typename T, size_t N>
std::optional<T> byName(const named_t<T> (&table)[N], std::string_view text,
                        std::string_view prefix = {}) {
    std::string name = normalized(text);
    // The prefix is removed only when something remains after it. "CMD_DIAG" normalizes to
    // "cmddiag" and becomes "diag", while a bare "cmd" is looked up unchanged.
    if (!prefix.empty() && name.size() > prefix.size() && name.starts_with(prefix)) {
        name.erase(0, prefix.size());
    }
    for (const auto& entry : table) {
        if (name == entry.name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// A command code by number (any, so that unknown commands can be scripted too) or by name.
std::optional<uint8_t> commandOf(std::string_view text) {
    // Numbers are tried first, so a name can never shadow a numeric code; every value from 0 to
    // 255 passes.
    if (const auto number = parseNumber(text, std::numeric_limits<uint8_t>::max())) {
        return static_cast<uint8_t>(*number);
    }
    return byName(COMMANDS, text, "cmd");
}

// A message type by number or by name; only the types of the protocol.
std::optional<uint8_t> messageTypeOf(std::string_view text) {
    if (const auto number = parseNumber(text, std::numeric_limits<uint8_t>::max())) {
        // A number that fits a byte but is no protocol message type is rejected; it is not retried
        // as a name.
        for (const auto& entry : MESSAGE_TYPES) {
            if (entry.value == *number) {
                return entry.value;
            }
        }
        return std::nullopt;
    }
    return byName(MESSAGE_TYPES, text, "msgtype");
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // Every separator yields a part, so "a,,b" gives three parts with an empty middle one, and
        // an empty text gives one empty part.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The options that need a value, spelled as on the command line; FLAGS lists those that take none.
constexpr std::string_view WITH_VALUE[] = {
    "settings", "serial", "injectors", "errors",          "engine",         "seed",
    "baud",     "fault",  "link",      "injector-offset", "injector-error", "log"};

// A decimal number within [min, max], the whole text.
std::optional<double> parseDecimal(std::string_view text, double min, double max) {
    // strtod needs a terminated string, hence the copy. It also skips leading spaces and reads
    // exponent forms such as "1e1", and the end check rejects trailing text.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

// The LPG injectors' error: one percentage for every band, or one per band.
std::optional<std::array<double, injectorMismatch_t::BANDS>> parseBandErrors(
    std::string_view text) {
    const auto parts = split(text, ',');
    // Either exactly one value or exactly BANDS values. A single value is repeated into every
    // band, so "8" puts 8 in all of them.
    if (parts.size() != 1 && parts.size() != injectorMismatch_t::BANDS) {
        return std::nullopt;
    }
    std::array<double, injectorMismatch_t::BANDS> bands{};
    for (size_t j = 0; j < bands.size(); ++j) {
        // Each band's percentage must lie between -50 and 100.
        const auto percent = parseDecimal(parts[parts.size() == 1 ? 0 : j], -50, 100);
        if (!percent) {
            return std::nullopt;
        }
        bands[j] = *percent;
    }
    return bands;
}
constexpr std::string_view FLAGS[] = {"no-diagnostics", "warm", "quiet", "help", "version"};

template <size_t N>
bool isOneOf(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// One "key=value" part of a fault.
bool applyFaultParameter(fault_t& fault, std::string_view part, std::string& error) {
    // The caller passes only parts that contain '='. The key is the text before the first '=' and
    // the value is everything after it, so "ms=5=6" has the value "5=6" and fails as a number.
    const size_t eq = part.find('=');
    const std::string_view key = part.substr(0, eq);
    const std::string_view value = part.substr(eq + 1);
    // Reports a setting that was given to a fault kind it does not belong to.
    const auto only = [&](faultKind_t kind, const char* kindName) {
        if (fault.kind != kind) {
            error = std::string(key) + "= only goes with the " + kindName + " fault";
            return false;
        }
        return true;
    };
    // Returns nothing, and sets the error, when the value is not a number, is above max or is
    // below min.
    const auto number = [&](uint64_t min, uint64_t max) {
        const auto n = parseNumber(value, max);
        if (!n || *n < min) {
            error = "bad value in " + std::string(part);
        }
        return n && *n >= min ? n : std::nullopt;
    };
    if (key == "first" || key == "every") {
        // first and every go with any kind and must be at least 1. In fault_t, 0 means no limit or
        // each request; that is the default when the key is left out.
        const auto n = number(1, std::numeric_limits<unsigned>::max());
        if (n) {
            (key == "first" ? fault.first : fault.every) = static_cast<unsigned>(*n);
        }
        return n.has_value();
    }
    if (key == "ms") {
        // The delay is 1 to 600000 ms. The value is checked before the kind, so "ms=x" on a
        // garbage fault reports the bad value rather than the wrong kind.
        const auto n = number(1, 600000);
        if (n && only(faultKind_t::delay, "delay")) {
            fault.delayMs = static_cast<unsigned>(*n);
            return true;
        }
        return false;
    }
    if (key == "bits") {
        const auto n = number(1, std::numeric_limits<uint16_t>::max());
        if (n && only(faultKind_t::statusBits, "statusBits")) {
            fault.statusBits = static_cast<uint16_t>(*n);
            return true;
        }
        return false;
    }
    if (key == "bytes") {
        const auto n = number(1, 255);
        if (n && only(faultKind_t::garbage, "garbage")) {
            fault.garbageBytes = static_cast<size_t>(*n);
            return true;
        }
        return false;
    }
    if (key == "answer") {
        const auto type = messageTypeOf(value);
        if (!type) {
            error = "unknown message type " + std::string(value);
            return false;
        }
        if (!only(faultKind_t::wrongType, "wrongType")) {
            return false;
        }
        fault.answerType = *type;
        return true;
    }
    error = "unknown fault setting " + std::string(part);
    return false;
}

}  // namespace

std::optional<fault_t> CSimCommandLine::parseFault(std::string_view text, std::string& error) {
    const auto parts = split(text, ':');
    // Kind and request type are required; for example, "delay:COMMAND:ms=300" gives three parts.
    if (parts.size() < 2) {
        error = "a fault needs at least KIND:TYPE, got " + std::string(text);
        return std::nullopt;
    }
    fault_t fault;
    const auto kind = byName(FAULT_KINDS, parts[0]);
    if (!kind) {
        error = "unknown fault kind " + std::string(parts[0]);
        return std::nullopt;
    }
    fault.kind = *kind;
    const auto type = messageTypeOf(parts[1]);
    if (!type) {
        error = "unknown message type " + std::string(parts[1]);
        return std::nullopt;
    }
    fault.requestType = *type;
    size_t next = 2;
    // A third part without '=' is the command code. A part with '=' in that place starts the
    // settings instead, so leaving the command out matches every COMMAND request.
    if (parts.size() > 2 && parts[2].find('=') == std::string_view::npos) {
        if (fault.requestType != MSG_TYPE_COMMAND) {
            error = "a command code only goes with COMMAND requests: " + std::string(text);
            return std::nullopt;
        }
        const auto command = commandOf(parts[2]);
        if (!command) {
            error = "unknown command " + std::string(parts[2]);
            return std::nullopt;
        }
        fault.command = *command;
        next = 3;
    }
    // Settings may come in any order, and a repeated key overwrites the earlier value.
    for (size_t i = next; i < parts.size(); ++i) {
        if (parts[i].find('=') == std::string_view::npos) {
            error = "expected key=value in the fault, got " + std::string(parts[i]);
            return std::nullopt;
        }
        if (!applyFaultParameter(fault, parts[i], error)) {
            return std::nullopt;
        }
    }
    // ms has no default; without it, a delay fault would delay nothing.
    if (fault.kind == faultKind_t::delay && fault.delayMs == 0) {
        error = "a delay fault needs ms=D";
        return std::nullopt;
    }
    return fault;
}

bool CSimCommandLine::parse(const std::vector<std::string>& args) {
    // Every parse starts from default options and an empty error, so nothing from an earlier call
    // carries over.
    m_options = {};
    m_error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only long options are accepted; a bare "--" or a positional argument is an error.
        if (!arg.starts_with("--") || arg.size() == 2) {
            m_error = "unexpected argument " + std::string(arg);
            return false;
        }
        const size_t eq = arg.find('=');
        // The name ends at the first '='. "--seed=7" gives the name "seed" and the value "7",
        // while "--seed 7" takes its value from the next argument.
        const std::string_view name = arg.substr(2, eq == std::string_view::npos ? eq : eq - 2);
        const std::string option = "--" + std::string(name);
        std::optional<std::string> value;
        if (isOneOf(FLAGS, name)) {
            if (eq != std::string_view::npos) {
                m_error = option + " takes no value";
                return false;
            }
        } else if (!isOneOf(WITH_VALUE, name)) {
            m_error = "unknown option " + option;
            return false;
        } else if (eq != std::string_view::npos) {
            value = std::string(arg.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            // The next argument becomes the value even when it starts with "--", so "--log
            // --quiet" logs to a file named --quiet.
            value = args[++i];
        } else {
            m_error = option + " needs a value";
            return false;
        }
        if (!apply(name, value)) {
            return false;
        }
    }
    return true;
}

// parse has already checked the name against FLAGS and WITH_VALUE, so a value is present for
// exactly the WITH_VALUE names, which are the only branches that dereference it.
bool CSimCommandLine::apply(std::string_view name, const std::optional<std::string>& value) {
    const std::string option = "--" + std::string(name);
    const auto bad = [&] {
        m_error = "bad value for " + option + ": " + *value;
        return false;
    };
    if (name == "settings") {
        m_options.settingsPath = *value;
    } else if (name == "serial") {
        // The limit counts characters after conversion to the CP1250 code page, not UTF-8 bytes.
        if (value->empty() || utf8ToCp1250(*value).size() > MAX_SERIAL_LENGTH) {
            return bad();
        }
        m_options.serial = *value;
    } else if (name == "injectors") {
        const auto n = parseNumber(*value, MAX_INJECTORS);
        if (!n) {
            return bad();
        }
        m_options.injectors = static_cast<unsigned>(*n);
    } else if (name == "errors") {
        const auto parts = split(*value, ',');
        // Exactly ERRORS_LENGTH comma-separated bytes, each decimal or 0x hex; a single bad byte
        // rejects the whole option.
        if (parts.size() != ERRORS_LENGTH) {
            return bad();
        }
        std::array<uint8_t, ERRORS_LENGTH> bytes{};
        for (size_t k = 0; k < bytes.size(); ++k) {
            const auto n = parseNumber(parts[k], std::numeric_limits<uint8_t>::max());
            if (!n) {
                return bad();
            }
            bytes[k] = static_cast<uint8_t>(*n);
        }
        m_options.errors = bytes;
    } else if (name == "engine") {
        // Engine names are matched exactly, without the normalization applied to fault names.
        if (*value == "idle") {
            m_options.engine.pattern = enginePattern_t::idle;
        } else if (*value == "driving") {
            m_options.engine.pattern = enginePattern_t::driving;
        } else {
            return bad();
        }
    } else if (name == "injector-offset") {
        const auto ms = parseDecimal(*value, -5, 10);
        if (!ms) {
            return bad();
        }
        m_options.engine.mismatch.offsetMs = *ms;
    } else if (name == "injector-error") {
        const auto bands = parseBandErrors(*value);
        if (!bands) {
            return bad();
        }
        m_options.engine.mismatch.bandPercent = *bands;
    } else if (name == "seed") {
        const auto n = parseNumber(*value, std::numeric_limits<uint32_t>::max());
        if (!n) {
            return bad();
        }
        m_options.engine.seed = static_cast<uint32_t>(*n);
    } else if (name == "baud") {
        // 0 is accepted, and the usage text describes it as no pacing.
        const auto n = parseNumber(*value, 4000000);
        if (!n) {
            return bad();
        }
        m_options.baudRate = static_cast<uint32_t>(*n);
    } else if (name == "fault") {
        // parseFault writes its reason into m_error, which is then prefixed with the option name.
        auto fault = parseFault(*value, m_error);
        if (!fault) {
            m_error = "--fault: " + m_error;
            return false;
        }
        // Repeated --fault options accumulate in command-line order.
        m_options.faults.push_back(*fault);
    } else if (name == "link") {
        if (value->empty()) {
            return bad();
        }
        m_options.linkPath = *value;
    } else if (name == "log") {
        if (value->empty()) {
            return bad();
        }
        m_options.logPath = *value;
    } else if (name == "no-diagnostics") {
        m_options.noDiagnostics = true;
    } else if (name == "warm") {
        m_options.engine.warm = true;
    } else if (name == "quiet") {
        m_options.quiet = true;
    } else if (name == "help") {
        // help and version are only recorded here, so every option after them is still parsed and
        // checked.
        m_options.help = true;
    } else if (name == "version") {
        m_options.version = true;
    }
    return true;
}

std::string CSimCommandLine::usage() {
    // This text documents the fault syntax that parseFault and applyFaultParameter accept, along
    // with their ranges and defaults, so the two must change together.
    return "Usage: orven-sim [OPTION]...\n"
           "Runs a simulated LPG controller on a pseudo-terminal until stopped (Ctrl+C, SIGTERM).\n"
           "Prints the device to connect to on the first line of standard output.\n"
           "\n"
           "Initial state:\n"
           "  --settings FILE       load a settings file (.ssf): settings, setup times, identity,\n"
           "                        flags, counters and mounting data\n"
           "  --serial TEXT         serial number, at most 16 characters\n"
           "  --injectors N         injector channels, 0 to 8\n"
           "  --no-diagnostics      answer the presence test with 0 instead of 85, as a\n"
           "                        controller without diagnostic samples\n"
           "  --errors B0,B1,B2,B3  error bytes held by the controller (decimal or 0x..)\n"
           "Engine:\n"
           "  --engine idle|driving idle at 800 rpm, or a repeating drive through every petrol\n"
           "                        time band from 2 to 15 ms (default idle)\n"
           "  --warm                start at working temperature (default: a cold start at 20 C)\n"
           "  --seed N              seed of the engine's noise (default 1)\n"
           "  --injector-offset MS  opening delay of the LPG injectors, -5 to 10 ms (default\n"
           "                        2.0): the main correction they need\n"
           "  --injector-error P[,P...]  how many percent longer the LPG injectors must open\n"
           "                        than petrol ones beyond the delay: one value, or 20, one\n"
           "                        per 1 ms band of petrol time (default 8)\n"
           "Line:\n"
           "  --baud N              send answers at N baud, 14400 as the real line (default 0:\n"
           "                        no pacing)\n"
           "  --fault FAULT         inject a fault; repeatable. FAULT is\n"
           "                        KIND:TYPE[:COMMAND][:first=N][:every=K][:ms=D][:bits=B]\n"
           "                        [:answer=T][:bytes=N]\n"
           "                        KIND: noAnswer, corruptChecksum, badHeader, garbage,\n"
           "                        shortFrame, statusBits, wrongType, delay, hangUp\n"
           "                        TYPE: request type, 1 to 11 or name (COMMAND, SETUP,\n"
           "                        TABLE, MOUNT_DATA, FUEL_SENSOR, EEPROM, ...)\n"
           "                        COMMAND: for COMMAND requests, number or name (CMD_DIAG,\n"
           "                        CMD_FLAGS, CMD_WORK_LPG, ...); all commands when left out\n"
           "                        first=N: only the first N matching requests; every=K: only\n"
           "                        every K-th; ms=D: delay in ms (delay); bits=B: status bits\n"
           "                        (statusBits, default 8); answer=T: answer type (wrongType,\n"
           "                        default COMMAND); bytes=N: noise bytes (garbage, default 5)\n"
           "                        e.g. --fault noAnswer:COMMAND:CMD_DIAG:every=10\n"
           "Program:\n"
           "  --link PATH           make a symbolic link PATH to the device, removed on exit\n"
           "  --log FILE            write every request received to FILE, one line each\n"
           "                        (milliseconds, type, command, argument, bytes, checksum)\n"
           "  --quiet               no summary on standard error\n"
           "  --help                show this text\n"
           "  --version             show the version and the licence\n"
           "\n"
           "Exit status: 0 when stopped or after a hang-up fault, 1 on a run-time failure, 2 on\n"
           "bad usage.\n";
}
