// Diagnostic samples as CSV, one row per sample: the converted values that orven-cli diag --csv
// prints, and a recording's rows, which add the time since the start in front and the raw
// 76-byte sample as hex behind, so that a recording read back gives exactly the samples that
// were written. A recording starts with "#" lines: the format, the program, the controller's
// identity and mounting data, and the settings in force, each value after its label. The same
// writer and reader serve the program and orven-cli. A table for spreadsheets has the
// recording's "#" lines and time column without the raw sample, the status and mode in words
// beside their numbers, and may follow the number format of a language.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "data/mountdata.h"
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
    std::string production;  // "dd/mm/yyyy"
    mountData_t mounting;
    std::string started;  // local time, "YYYY-MM-DD HH:MM:SS"
    // "key=value" pairs of the settings in force.
    std::vector<std::string> settings;
};

struct recording_t {
    recordingInfo_t info;
    std::vector<recordedSample_t> samples;
};

// How a table's fields are separated and its numbers written: the recording's own form, or
// that of a spreadsheet in a language whose numbers have a decimal comma (fields then end at
// ';').
struct csvStyle_t {
    char separator = ',';
    char decimal = '.';

    static csvStyle_t spreadsheet(int language);
    bool operator==(const csvStyle_t&) const = default;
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
    static std::vector<std::string> headerLines(const recordingInfo_t& info,
                                                const csvStyle_t& style = {});
    static std::string recordHeader(unsigned channels);
    static std::string recordLine(const recordedSample_t& row, unsigned channels);
    static std::string rawHex(const diag_t& sample);
    // "s.mmm" of a time in ms.
    static std::string timeText(int64_t ms);

    // The table for spreadsheets: the column line and a row, whose status and mode words
    // the caller gives in its language.
    static std::string tableHeader(unsigned channels, const csvStyle_t& style);
    static std::string tableLine(const recordedSample_t& row, unsigned channels,
                                 const std::string& statusWord, const std::string& modeWord,
                                 const csvStyle_t& style);

    // Reads a whole recording; a file that is none, or a row that cannot be read or whose
    // converted values differ from its raw sample, throws CRunTime naming the line. Header
    // lines without labels, as the first recordings had them, are read too.
    static recording_t read(std::istream& in);
};
