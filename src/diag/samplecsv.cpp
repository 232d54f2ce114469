/*
 * Converts diagnostic samples to and from comma-separated text. valuesHeader and valuesLine fix
 * the converted columns in one order. recordHeader and recordLine wrap them with the time in front
 * and the raw sample as hex behind, while tableHeader and tableLine rearrange them for
 * spreadsheets with words and a chosen separator and decimal mark. describe fills a
 * recordingInfo_t from the settings record, and headerLines writes it as "#" lines. read parses a
 * recording back, rebuilds each sample from its hex and checks the written columns against
 * valuesLine of that sample, so the writer and reader must keep the same columns and conversions.
 */
#include "diag/samplecsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/settingsfile.h"
#include "data/units.h"
#include "errors/ierror.h"
#include "multilang/translate.h"

namespace {

// The columns of a sample before the channels.
constexpr const char* VALUE_KEYS[] = {
    "status",    "mode",  "petrol_ms", "lpg_ms",   "rpm",      "pressure_kpa", "vacuum_kpa",
    "reducer_c", "lpg_c", "third_c",   "supply_v", "lambda_v", "level"};

std::string number(double value) {
    return formatSettingsNumber(value);
}

// Every read error goes through here as a CRunTime whose reason starts with the line number, so
// callers can point at the offending line.
[[noreturn]] void fail(size_t lineNumber, const std::string& why) {
    CRunTime error(0, "CSampleCsv::read", __LINE__, __FILE__);
    error.setReason("Recording, line " + std::to_string(lineNumber) + ": " + why);
    throw error;
}

// Fields may be empty: "a,,b" gives three fields and an empty line gives one empty field, so the
// result never has zero elements.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only a string of exactly two hex digits per byte of diag_t is accepted. Upper and lower case are
// both read, though rawHex writes lower case. The sample is left untouched when the text is
// refused.
bool parseRaw(const std::string& hex, diag_t& sample) {
    if (hex.size() != 2 * sizeof(diag_t)) {
        return false;
    }
    uint8_t bytes[sizeof(diag_t)];
    for (size_t i = 0; i < sizeof(diag_t); ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Example: "3f" gives 3 × 16 + 15 = 63.
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    std::memcpy(&sample, bytes, sizeof(diag_t));
    return true;
}

// "# key,value" of a header line, or false.
bool headerField(const std::string& line, const std::string& key, std::string& value) {
    // Matching "# key," rather than "# key" alone keeps a key that is a prefix of another from
    // matching it.
    const std::string prefix = "# " + key + ",";
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    value = line.substr(prefix.size());
    return true;
}

// A separator inside a text would split it on reading, a line break end the line.
std::string clean(std::string text) {
    // Replacing rather than quoting keeps every field free of separators for either style. Texts
    // therefore lose their commas and semicolons when written.
    for (char& c : text) {
        if (c == ',' || c == ';' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// A field of a table: a text, or a number written with the style's decimal mark.
struct field_t {
    std::string text;
    bool number = false;
};

// Only fields marked as numbers get their '.' swapped for the style's decimal mark; words and
// labels are written as they are.
std::string joined(const std::vector<field_t>& fields, const csvStyle_t& style) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += style.separator;
        }
        std::string text = fields[i].text;
        if (fields[i].number) {
            std::replace(text.begin(), text.end(), '.', style.decimal);
        }
        line += text;
    }
    return line;
}

std::vector<field_t> numbers(const std::vector<std::string>& texts) {
    std::vector<field_t> fields;
    fields.reserve(texts.size());
    for (const std::string& text : texts) {
        fields.push_back({text, true});
    }
    return fields;
}

// The high byte is the major and the low byte the minor: 259 gives "1.3".
std::string versionText(uint32_t firmware) {
    return std::to_string(firmware >> 8) + "." + std::to_string(firmware & 0xFF);
}

// The whole field as a number, or false.
bool exactNumber(const std::string& text, double& value) {
    // from_chars reads only a '.' decimal point, so this accepts recordings in their own style
    // only. Trailing text, an empty field, infinity or NaN all make it false.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// "label,value" pairs of a header line into the fields they name; false when the line has
// no such labels.
bool labelledPairs(const std::vector<std::string>& parts,
                   const std::vector<std::pair<const char*, std::string*>>& targets) {
    // Only the first part decides whether the line is labelled. This is what tells the labelled
    // form from the older unlabelled one.
    if (parts.empty() || std::none_of(targets.begin(), targets.end(), [&](const auto& target) {
            return parts[0] == target.first;
        })) {
        return false;
    }
    // Parts are taken two at a time from the start, so an odd last part is ignored; a label given
    // twice keeps its last value.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        for (const auto& [label, target] : targets) {
            if (parts[i] == label) {
                *target = parts[i + 1];
            }
        }
    }
    return true;
}

std::string stripCr(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// "serial,S,version,1.3,injectors,4,production,D" or, in the first recordings, "S,1.3,4".
void readController(const std::vector<std::string>& parts, recordingInfo_t& info) {
    std::string version;
    std::string injectors;
    if (!labelledPairs(parts, {{"serial", &info.serial},
                               {"version", &version},
                               {"injectors", &injectors},
                               {"production", &info.production}})) {
        // In the unlabelled form the fields are positional. A line with fewer than three parts
        // yields only the serial, and firmware and injectors keep their zeros.
        info.serial = parts[0];
        if (parts.size() < 3) {
            return;
        }
        version = parts[1];
        injectors = parts[2];
    }
    unsigned major = 0;
    unsigned minor = 0;
    // A version that does not parse leaves major and minor at 0, and "1" alone gives major 1,
    // minor 0.
    std::sscanf(version.c_str(), "%u.%u", &major, &minor);
    // Inverse of versionText: "1.3" gives (1 << 8) | 3 = 259.
    info.firmware = (major << 8) | (minor & 0xFF);
    info.injectors = static_cast<uint32_t>(parseSettingsNumber(injectors));
}

// For each column of a recording whose value the raw sample gives: its place in the file and
// in a converted line of every channel.
using columnCheck_t = std::pair<size_t, size_t>;

// Columns named in the file but not among the converted values, such as time_s and raw, get no
// check. A recording with fewer channels than MAX_CHANNELS still finds its columns, because the
// known list covers every channel.
std::vector<columnCheck_t> checkedColumns(const std::vector<std::string>& names) {
    const std::vector<std::string> known =
        split(CSampleCsv::valuesHeader(CSampleCsv::MAX_CHANNELS));
    std::vector<columnCheck_t> checks;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto found = std::find(known.begin(), known.end(), names[i]);
        if (found != known.end()) {
            checks.emplace_back(i, static_cast<size_t>(found - known.begin()));
        }
    }
    return checks;
}

// The name of the first converted value that is no number or not the raw sample's, or empty.
// The values were written from the raw sample with the same conversions, so only an edited
// or damaged file differs by more than the last digit.
std::string differingColumn(const std::vector<columnCheck_t>& checks,
                            const std::vector<std::string>& names,
                            const std::vector<std::string>& fields, const diag_t& sample) {
    // The expected values are recomputed for MAX_CHANNELS so that the index found by
    // checkedColumns lands in the same place whatever the file's channel count.
    const std::vector<std::string> expected =
        split(CSampleCsv::valuesLine(sample, CSampleCsv::MAX_CHANNELS));
    for (const auto& [column, index] : checks) {
        double written = 0;
        double converted = 0;
        // The tolerance is relative above 1 and absolute below: for 12.5 it is 1.25e-5, and for
        // 0.3 it is 1e-6.
        if (!exactNumber(fields[column], written) || !exactNumber(expected[index], converted) ||
            std::fabs(written - converted) > 1e-6 * std::max(1.0, std::fabs(converted))) {
            return names[column];
        }
    }
    return {};
}

}  // namespace

// Both styles keep the separator different from the decimal mark, so numbers never split a field.
csvStyle_t csvStyle_t::spreadsheet(int language) {
    // English writes 1.5; the other languages of the program write 1,5 and separate by ';'.
    if (language == LANG_EN) {
        return {',', '.'};
    }
    return {';', ','};
}

// Example: 6 injectors give 6 channels, 12 give 8, and 0 gives 4.
unsigned CSampleCsv::channelCount(uint32_t injCount) {
    if (injCount == 0) {
        return 4;
    }
    return std::min<unsigned>(injCount, MAX_CHANNELS);
}

// Channel columns are numbered from 1 in their names while channelEntry counts from 0; more
// channels than MAX_CHANNELS are cut to MAX_CHANNELS.
std::string CSampleCsv::valuesHeader(unsigned channels) {
    std::string line;
    for (const char* key : VALUE_KEYS) {
        line += (line.empty() ? "" : ",") + std::string(key);
    }
    for (unsigned channel = 1; channel <= std::min(channels, MAX_CHANNELS); ++channel) {
        const std::string prefix = "ch" + std::to_string(channel);
        line += "," + prefix + "_petrol_ms," + prefix + "_lpg_ms";
    }
    return line;
}

// The values must follow VALUE_KEYS one for one, since headers, table rows and the checks in read
// all take their positions from that list. The petrol_ms and lpg_ms columns come from inj[0], and
// the channel columns come from channelEntry.
std::string CSampleCsv::valuesLine(const diag_t& sample, unsigned channels) {
    std::string line =
        std::to_string(sample.status) + "," + std::to_string(sample.mode) + "," +
        number(injectionTimeMs(sample.inj[0].time)) + "," + number(lpgTimeMs(sample.inj[0])) + "," +
        std::to_string(static_cast<int64_t>(roundHalfAway(engineRpm(sample.period)))) + "," +
        number(round1(pressureKpa(sample.pressure))) + "," +
        number(round1(pressureKpa(sample.vacuum))) + "," +
        std::to_string(temperatureC(sample.reducerTempr)) + "," +
        std::to_string(temperatureC(sample.lpgTempr)) + "," +
        std::to_string(temperatureC(sample.thirdTempr)) + "," +
        number(round2(supplyVolts(sample.supply))) + "," +
        number(round2(inputVolts(sample.lambda))) + "," + std::to_string(sample.level);
    for (unsigned channel = 0; channel < std::min(channels, MAX_CHANNELS); ++channel) {
        const injEntry_t& entry = sample.channelEntry(channel);
        line += "," + number(injectionTimeMs(entry.time)) + "," + number(lpgTimeMs(entry));
    }
    return line;
}

// The settings become "key=value" texts written with formatSettingsNumber. read keeps them only as
// these texts, without parsing them back.
recordingInfo_t CSampleCsv::describe(const settings_t& record, const std::string& program,
                                     const std::string& started) {
    recordingInfo_t info;
    info.program = program;
    info.serial = record.m_devInfo.m_serial;
    info.firmware = record.m_devInfo.m_version;
    info.injectors = record.m_devInfo.m_injCount;
    info.production = record.m_devInfo.m_prodDate;
    info.mounting = CMountData::of(record.m_devInfo);
    info.started = started;
    const auto add = [&info](const char* key, double value) {
        info.settings.push_back(std::string(key) + "=" + number(value));
    };
    add("switch_rpm", record.m_switchRPM);
    add("switch_c", record.m_switchTempr);
    add("switch_delay_s", record.m_switchDelay);
    add("rpm_divider", record.m_rpmDivider);
    add("main_corr_ms", record.m_mainCorr);
    add("pressure_gain", record.m_pressureGain);
    add("pressure_ref_kpa", record.m_pressureRef);
    add("switch_pressure_kpa", record.m_switchPressure);
    add("min_lpg_ms", record.m_minLPGTime);
    add("injector_type", record.m_injectorType);
    add("lambda_type", record.m_lambdaType);
    add("min_supply_v", record.m_minVCC);
    add("max_c", record.m_maxTemprInside);
    // Setup times are joined by spaces, which neither split a field nor are changed by clean.
    std::string times;
    for (const double correction : record.m_setupTimes) {
        times += (times.empty() ? "" : " ") + number(correction);
    }
    info.settings.push_back("setup_times=" + times);
    return info;
}

std::vector<std::string> CSampleCsv::headerLines(const recordingInfo_t& info,
                                                 const csvStyle_t& style) {
    const auto line = [&style](const char* head, std::vector<field_t> fields) {
        // Each line starts with "# head" as a plain text field, followed by the given fields
        // joined with the style's separator.
        fields.insert(fields.begin(), field_t{std::string("# ") + head});
        return joined(fields, style);
    };
    // The format line is written as it is, with its comma, whatever the style; read requires it
    // exactly as the first line.
    std::vector<std::string> lines{FORMAT_LINE};
    lines.push_back(line("program", {{clean(info.program)}}));
    lines.push_back(line("started", {{clean(info.started)}}));
    lines.push_back(line("controller", {{"serial"},
                                        {clean(info.serial)},
                                        {"version"},
                                        {versionText(info.firmware), true},
                                        {"injectors"},
                                        {std::to_string(info.injectors)},
                                        {"production"},
                                        {clean(info.production)}}));
    const mountData_t& mounting = info.mounting;
    // A size may be typed as 2,5: the comma would split the field.
    std::string injSize = mounting.injSize;
    // The dot lets clean keep the size whole, and marking the field as a number turns it back into
    // a comma in a decimal-comma style.
    std::replace(injSize.begin(), injSize.end(), ',', '.');
    lines.push_back(line("mounting", {{"date"},
                                      {clean(mounting.date)},
                                      {"workshop"},
                                      {clean(mounting.service)},
                                      {"injector_mm"},
                                      {clean(injSize), true},
                                      {"engine_cm3"},
                                      {clean(mounting.engine)}}));
    std::vector<field_t> settings;
    for (const std::string& pair : info.settings) {
        // The whole "key=value" pair is marked as a number, so the decimal mark changes inside the
        // value; the keys contain no dots.
        settings.push_back({clean(pair), true});
    }
    lines.push_back(line("settings", settings));
    return lines;
}

std::string CSampleCsv::recordHeader(unsigned channels) {
    // read recognises this line by time_s first and raw last.
    return "time_s," + valuesHeader(channels) + ",raw";
}

std::string CSampleCsv::recordLine(const recordedSample_t& row, unsigned channels) {
    return timeText(row.timeMs) + "," + valuesLine(row.sample, channels) + "," + rawHex(row.sample);
}

std::string CSampleCsv::timeText(int64_t ms) {
    char time[32];
    // Example: 1234 ms gives "1.234" and 5 ms gives "0.005", matching what read turns back into
    // milliseconds.
    std::snprintf(time, sizeof time, "%lld.%03lld", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    return time;
}

std::string CSampleCsv::tableHeader(unsigned channels, const csvStyle_t& style) {
    std::vector<field_t> fields{{"time_s"}};
    for (std::string& key : split(valuesHeader(channels))) {
        // Each word column follows its number, matching where tableLine puts the words.
        const bool worded = key == "status" || key == "mode";
        fields.push_back({key});
        if (worded) {
            fields.push_back({key + "_text"});
        }
    }
    return joined(fields, style);
}

std::string CSampleCsv::tableLine(const recordedSample_t& row, unsigned channels,
                                  const std::string& statusWord, const std::string& modeWord,
                                  const csvStyle_t& style) {
    // Every converted value is marked as a number, so the style's decimal mark replaces each '.'.
    std::vector<field_t> fields = numbers(split(valuesLine(row.sample, channels)));
    // Behind the status and mode numbers, the first two columns.
    fields.insert(fields.begin() + 2, field_t{clean(modeWord)});
    // The mode word goes in at index 2 before the status word goes in at index 1. [status, mode,
    // …] becomes [status, mode, modeWord, …] and then [status, statusWord, mode, modeWord, …]. In
    // the other order, the mode word would land before the mode number.
    fields.insert(fields.begin() + 1, field_t{clean(statusWord)});
    fields.insert(fields.begin(), field_t{timeText(row.timeMs), true});
    return joined(fields, style);
}

std::string CSampleCsv::rawHex(const diag_t& sample) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    uint8_t bytes[sizeof(diag_t)];
    std::memcpy(bytes, &sample, sizeof(diag_t));
    std::string hex;
    hex.reserve(2 * sizeof(diag_t));
    for (const uint8_t byte : bytes) {
        // High nibble first, so byte 63 gives "3f", which parseRaw reads back to the same byte.
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0F];
    }
    return hex;
}

recording_t CSampleCsv::read(std::istream& in) {
    recording_t recording;
    std::string line;
    size_t lineNumber = 0;
    // The first line must be the format line exactly, after a trailing '\r' is removed, so files
    // saved with CR LF line ends are read too.
    if (!std::getline(in, line) || stripCr(line) != FORMAT_LINE) {
        fail(1, "not an ORVEN recording");
    }
    ++lineNumber;
    size_t columns = 0;
    std::vector<std::string> names;
    std::vector<columnCheck_t> checks;
    // Starting at 0 lets the first row take any non-negative time.
    int64_t lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = stripCr(line);
        if (line.empty()) {
            continue;
        }
        std::string value;
        // "#" lines are taken anywhere in the file, before or after the column line. Unknown keys
        // are skipped, and a later line with the same key replaces the earlier value.
        if (line[0] == '#') {
            if (headerField(line, "program", value)) {
                recording.info.program = value;
            } else if (headerField(line, "started", value)) {
                recording.info.started = value;
            } else if (headerField(line, "controller", value)) {
                readController(split(value), recording.info);
            } else if (headerField(line, "mounting", value)) {
                mountData_t& mounting = recording.info.mounting;
                labelledPairs(split(value), {{"date", &mounting.date},
                                             {"workshop", &mounting.service},
                                             {"injector_mm", &mounting.injSize},
                                             {"engine_cm3", &mounting.engine}});
            } else if (headerField(line, "settings", value)) {
                recording.info.settings = split(value);
            }
            continue;
        }
        const std::vector<std::string> fields = split(line);
        // The first non-"#", non-empty line must be the column line, and its field count then
        // applies to every row.
        if (columns == 0) {
            if (fields.empty() || fields.front() != "time_s" || fields.back() != "raw") {
                fail(lineNumber, "no column line");
            }
            columns = fields.size();
            names = fields;
            checks = checkedColumns(names);
            continue;
        }
        // Rows edited wrongly are refused
        // rather than guessed; only the last row may be cut short, by a recording that
        // ended with the disk, and is left out.
        recordedSample_t row;
        // A short row or bad hex on the last line means a recording cut off while writing. peek at
        // end of stream shows there is no further line, so that row is dropped without an error.
        const bool complete = fields.size() == columns && parseRaw(fields.back(), row.sample);
        if (!complete && in.peek() == std::char_traits<char>::eof()) {
            break;
        }
        if (fields.size() != columns) {
            fail(lineNumber, "expected " + std::to_string(columns) + " fields");
        }
        if (!complete) {
            fail(lineNumber,
                 "raw sample is not " + std::to_string(2 * sizeof(diag_t)) + " hex digits");
        }
        // Only after the raw sample is read can the converted columns be compared with it.
        const std::string damaged = differingColumn(checks, names, fields, row.sample);
        if (!damaged.empty()) {
            fail(lineNumber, damaged + " does not match the raw sample");
        }
        double seconds = 0;
        if (!exactNumber(fields.front(), seconds) || seconds < 0) {
            fail(lineNumber, "time is not a number");
        }
        // Adding 0.5 rounds to the nearest millisecond, so "1.234" parsed as 1.2339999… still
        // gives 1234.
        row.timeMs = static_cast<int64_t>(seconds * 1000.0 + 0.5);
        // Equal times pass; only a decrease fails, so the samples stay sorted for the binary
        // searches in playback.
        if (row.timeMs < lastTime) {
            fail(lineNumber, "time goes back");
        }
        lastTime = row.timeMs;
        recording.samples.push_back(row);
    }
    // A file with only the format line and "#" lines holds no column line and is refused.
    if (columns == 0) {
        fail(lineNumber, "no column line");
    }
    return recording;
}
