// Diagnostic samples as CSV, one row per sample: the converted values that orven-cli diag --csv
// prints, and a recording's rows, which add the time since the start in front and the raw
// 76-byte sample as hex behind, so that a recording read back gives exactly the samples that
// were written. A recording starts with "#" lines: the format, the program, the controller's
// identity and the settings in force. The same writer and reader serve the program and
// orven-cli.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "data/settings.h"
#include "diag/diag.h"

struct recordedSample_t {
    int64_t timeMs = 0;  // since the start of the recording
    diag_t sample{};
};

// What a recording's header says.
struct recordingInfo_t {
    std::string program;  // name and version of the program that wrote it
    std::string serial;
    uint32_t firmware = 0;  // high byte major, low byte minor
    uint32_t injectors = 0;
    std::string started;  // local time, "YYYY-MM-DD HH:MM:SS"
    // "key=value" pairs of the settings in force.
    std::vector<std::string> settings;
};

struct recording_t {
    recordingInfo_t info;
    std::vector<recordedSample_t> samples;
};

class CSampleCsv {
  public:
    static constexpr unsigned MAX_CHANNELS = 8;
    static constexpr const char* FORMAT_LINE = "# ORVEN recording,1";

    // Injection channels of a controller with this many injectors (4 when it reports none).
    static unsigned channelCount(uint32_t injCount);

    // The converted values.
    static std::string valuesHeader(unsigned channels);
    static std::string valuesLine(const diag_t& sample, unsigned channels);

    // A recording: its "#" lines, its column line and its rows, each line without its end.
    static recordingInfo_t describe(const settings_t& record, const std::string& program,
                                    const std::string& started);
    static std::vector<std::string> headerLines(const recordingInfo_t& info);
    static std::string recordHeader(unsigned channels);
    static std::string recordLine(const recordedSample_t& row, unsigned channels);
    static std::string rawHex(const diag_t& sample);

    // Reads a whole recording; a file that is none, or a row that cannot be read, throws
    // CFileError naming the line.
    static recording_t read(std::istream& in);
};
