#include "diag/samplecsv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/settingsfile.h"
#include "data/units.h"
#include "errors/ierror.h"

namespace {

// The columns of a sample before the channels.
constexpr const char* VALUE_KEYS[] = {
    "status",    "mode",  "petrol_ms", "lpg_ms",   "rpm",      "pressure_kpa", "vacuum_kpa",
    "reducer_c", "lpg_c", "third_c",   "supply_v", "lambda_v", "level"};

std::string number(double value) {
    return formatSettingsNumber(value);
}

[[noreturn]] void fail(size_t lineNumber, const std::string& why) {
    CRunTime error(0, "CSampleCsv::read", __LINE__, __FILE__);
    error.setReason("Recording, line " + std::to_string(lineNumber) + ": " + why);
    throw error;
}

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
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    std::memcpy(&sample, bytes, sizeof(diag_t));
    return true;
}

// "# key,value" of a header line, or false.
bool headerField(const std::string& line, const std::string& key, std::string& value) {
    const std::string prefix = "# " + key + ",";
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    value = line.substr(prefix.size());
    return true;
}

std::string stripCr(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace

unsigned CSampleCsv::channelCount(uint32_t injCount) {
    if (injCount == 0) {
        return 4;
    }
    return std::min<unsigned>(injCount, MAX_CHANNELS);
}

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

recordingInfo_t CSampleCsv::describe(const settings_t& record, const std::string& program,
                                     const std::string& started) {
    recordingInfo_t info;
    info.program = program;
    info.serial = record.m_devInfo.m_serial;
    info.firmware = record.m_devInfo.m_version;
    info.injectors = record.m_devInfo.m_injCount;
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
    std::string times;
    for (const double correction : record.m_setupTimes) {
        times += (times.empty() ? "" : " ") + number(correction);
    }
    info.settings.push_back("setup_times=" + times);
    return info;
}

std::vector<std::string> CSampleCsv::headerLines(const recordingInfo_t& info) {
    // Commas inside a value would split it on reading.
    const auto clean = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    std::vector<std::string> lines{FORMAT_LINE};
    lines.push_back("# program," + clean(info.program));
    lines.push_back("# started," + clean(info.started));
    lines.push_back("# controller," + clean(info.serial) + "," +
                    std::to_string(info.firmware >> 8) + "." +
                    std::to_string(info.firmware & 0xFF) + "," + std::to_string(info.injectors));
    std::string settings = "# settings";
    for (const std::string& pair : info.settings) {
        settings += "," + clean(pair);
    }
    lines.push_back(settings);
    return lines;
}

std::string CSampleCsv::recordHeader(unsigned channels) {
    return "time_s," + valuesHeader(channels) + ",raw";
}

std::string CSampleCsv::recordLine(const recordedSample_t& row, unsigned channels) {
    char time[32];
    std::snprintf(time, sizeof time, "%lld.%03lld", static_cast<long long>(row.timeMs / 1000),
                  static_cast<long long>(row.timeMs % 1000));
    return time + ("," + valuesLine(row.sample, channels)) + "," + rawHex(row.sample);
}

std::string CSampleCsv::rawHex(const diag_t& sample) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    uint8_t bytes[sizeof(diag_t)];
    std::memcpy(bytes, &sample, sizeof(diag_t));
    std::string hex;
    hex.reserve(2 * sizeof(diag_t));
    for (const uint8_t byte : bytes) {
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0F];
    }
    return hex;
}

recording_t CSampleCsv::read(std::istream& in) {
    recording_t recording;
    std::string line;
    size_t lineNumber = 0;
    if (!std::getline(in, line) || stripCr(line) != FORMAT_LINE) {
        fail(1, "not an ORVEN recording");
    }
    ++lineNumber;
    size_t columns = 0;
    int64_t lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = stripCr(line);
        if (line.empty()) {
            continue;
        }
        std::string value;
        if (line[0] == '#') {
            if (headerField(line, "program", value)) {
                recording.info.program = value;
            } else if (headerField(line, "started", value)) {
                recording.info.started = value;
            } else if (headerField(line, "controller", value)) {
                const std::vector<std::string> parts = split(value);
                recording.info.serial = parts[0];
                if (parts.size() >= 3) {
                    unsigned major = 0;
                    unsigned minor = 0;
                    std::sscanf(parts[1].c_str(), "%u.%u", &major, &minor);
                    recording.info.firmware = (major << 8) | (minor & 0xFF);
                    recording.info.injectors = static_cast<uint32_t>(parseSettingsNumber(parts[2]));
                }
            } else if (headerField(line, "settings", value)) {
                recording.info.settings = split(value);
            }
            continue;
        }
        const std::vector<std::string> fields = split(line);
        if (columns == 0) {
            if (fields.empty() || fields.front() != "time_s" || fields.back() != "raw") {
                fail(lineNumber, "no column line");
            }
            columns = fields.size();
            continue;
        }
        // Rows edited wrongly are refused
        // rather than guessed; only the last row may be cut short, by a recording that
        // ended with the disk, and is left out.
        recordedSample_t row;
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
        row.timeMs = static_cast<int64_t>(parseSettingsNumber(fields.front()) * 1000.0 + 0.5);
        if (row.timeMs < lastTime) {
            fail(lineNumber, "time goes back");
        }
        lastTime = row.timeMs;
        recording.samples.push_back(row);
    }
    if (columns == 0) {
        fail(lineNumber, "no column line");
    }
    return recording;
}
