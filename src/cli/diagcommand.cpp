/*
 * Runs the diag command and replays its recordings. A live run reads samples from the controller,
 * converts each one and writes it at once, can copy it to a CSV recording, and reports what went
 * wrong when it ends. Replay reads a recording file back and writes it in any of the three
 * formats. begin, write and end frame the stream so that JSON stays a closed array and CSV opens
 * with its header; run calls begin before its loop and end on every exit, an exception included.
 */
#include "cli/diagcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "cli/exitstatus.h"
#include "cli/jsonwriter.h"
#include "cli/textwriter.h"
#include "data/units.h"
#include "diag/samplecsv.h"
#include "errors/ierror.h"
#include "multilang/textcatalog.h"
#include "multilang/translate.h"

namespace {

// Local wall-clock time for the header of a table or recording; the 32-byte buffer holds the 19
// characters this format gives for a four-digit year, plus the terminator.
std::string startedNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char started[32];
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", &local);
    return started;
}

// The words of a sample beside its numbers; petrol is the message dictionary's word.
constexpr std::string_view SAMPLE_WORDS = "sample words";

// The status byte tells the fuel selection asked for last; other values have no name.
std::string statusWord(uint8_t status) {
    switch (status) {
        case 1:
            return catalogTranslate("Auto", SAMPLE_WORDS);
        case 2:
            return translate("Benzyna");
        case 3:
            return catalogTranslate("LPG", SAMPLE_WORDS);
        // Any other status gives an empty word to the table line.
        default:
            return {};
    }
}

std::string modeWord(uint8_t mode) {
    // Every mode other than 2 is shown as LPG, so unlike statusWord there is no empty case.
    return mode == 2 ? translate("Benzyna") : catalogTranslate("LPG", SAMPLE_WORDS);
}

}  // namespace

// The channel count is fixed from the injector count in the record at construction; every later
// write and the recorder use it.
CDiagCommand::CDiagCommand(CLPGDevice& device, CCliHooks& hooks, std::ostream& out,
                           diagFormat_t format)
    : m_device(device),
      m_hooks(hooks),
      m_out(out),
      m_format(format),
      m_channels(channelCount(device.settings().m_devInfo.m_injCount)) {}

std::string CDiagCommand::programName() {
    // The build gives the project's version.
    return std::string("orven-cli ") + ORVEN_VERSION;
}

unsigned CDiagCommand::channelCount(uint32_t injCount) {
    return CSampleCsv::channelCount(injCount);
}

int CDiagCommand::run(unsigned count, const CInterruptSignal& interrupt) {
    // A demo device runs even without diagnostics; otherwise nothing is written, not even the JSON
    // opening bracket.
    if (!m_device.isDemo() && !m_device.diagnosticsAvailable()) {
        m_hooks.report(translate("Błąd - Brak diagnostyki!"));
        return EXIT_STATUS_FAILED;
    }
    int status = EXIT_STATUS_DONE;
    unsigned read = 0;
    unsigned skipped = 0;
    int failuresInRow = 0;
    bool outputFailed = false;
    // Cleared so that a later stream failure reports its own cause, or no cause when nothing set
    // errno.
    errno = 0;
    begin();
    try {
        // count 0 means no limit; the interrupt is checked only between exchanges, so Ctrl-C waits
        // for the exchange in progress.
        while ((count == 0 || read < count) && !interrupt.raised()) {
            // A full disk or a closed reader ends the run at the first lost line.
            if (!m_out) {
                outputFailed = true;
                break;
            }
            diag_t sample{};
            const int result = m_device.readDiag(sample);
            if (result == 0) {
                normalizeSample(sample);
                write(sample);
                if (m_recorder) {
                    m_recorder->add(sample);
                }
                ++read;
                // A good sample resets the streak: seven failures, a sample, then seven more never
                // end the run.
                failuresInRow = 0;
                continue;
            }
            // Every exchange waits on the line; an answer of another type is no sample either,
            // so a controller that answers only that way ends the run like a silent one.
            ++skipped;
            // The eighth failure in a row ends the run as failed; skipped still counts every
            // failure, not only the last streak.
            if (++failuresInRow >= MAX_FAILURES) {
                status = EXIT_STATUS_FAILED;
                break;
            }
        }
    } catch (...) {
        // What was read stays a complete document.
        end();
        throw;
    }
    end();
    // Checked again because end writes the closing bracket of JSON, which can fail too.
    outputFailed = outputFailed || !m_out;
    // A recorder that stopped recording fails the run even when every sample was read and written.
    if (m_recorder && !m_recorder->recording()) {
        m_hooks.report(translate("Nie można zapisać wyniku") + ": " + m_recorder->failure());
        status = EXIT_STATUS_FAILED;
    }
    if (skipped > 0) {
        m_hooks.report(translate("Pominięte próbki") + ": " + std::to_string(skipped));
    }
    // An output failure returns at once and wins over a communication failure or an interrupt,
    // after the recorder and skipped-sample reports have gone out.
    if (outputFailed) {
        const int err = errno;
        m_hooks.report(translate("Nie można zapisać wyniku") +
                       (err != 0 ? std::string(": ") + std::strerror(err) : ""));
        return EXIT_STATUS_FAILED;
    }
    if (status == EXIT_STATUS_FAILED) {
        m_hooks.report(translate("Błąd komunikacji"));
    } else if (interrupt.raised()) {
        m_hooks.report(translate("Przerwano"));
        status = EXIT_STATUS_INTERRUPTED;
    }
    return status;
}

CCliValue CDiagCommand::sampleValue(const diag_t& sample, unsigned channels) {
    CCliValue value = CCliValue::object();
    // The top-level petrol and LPG times come from the first injector entry only; the channels
    // list repeats them for each channel.
    value.add("status", CCliValue::integer(sample.status))
        .add("mode", CCliValue::integer(sample.mode))
        .add("petrol_ms", CCliValue::number(injectionTimeMs(sample.inj[0].time)))
        .add("lpg_ms", CCliValue::number(lpgTimeMs(sample.inj[0])))
        .add("rpm",
             CCliValue::integer(static_cast<int64_t>(roundHalfAway(engineRpm(sample.period)))))
        .add("pressure_kpa", CCliValue::number(round1(pressureKpa(sample.pressure))))
        .add("vacuum_kpa", CCliValue::number(round1(pressureKpa(sample.vacuum))))
        .add("reducer_c", CCliValue::integer(temperatureC(sample.reducerTempr)))
        .add("lpg_c", CCliValue::integer(temperatureC(sample.lpgTempr)))
        .add("third_c", CCliValue::integer(temperatureC(sample.thirdTempr)))
        .add("supply_v", CCliValue::number(round2(supplyVolts(sample.supply))))
        .add("lambda_v", CCliValue::number(round2(inputVolts(sample.lambda))))
        .add("level", CCliValue::integer(sample.level));
    CCliValue list = CCliValue::array();
    // The list holds at most MAX_CHANNELS entries whatever is asked, so 12 channels give 8.
    for (unsigned channel = 0; channel < std::min(channels, MAX_CHANNELS); ++channel) {
        const injEntry_t& entry = sample.channelEntry(channel);
        CCliValue pair = CCliValue::object();
        pair.add("petrol_ms", CCliValue::number(injectionTimeMs(entry.time)))
            .add("lpg_ms", CCliValue::number(lpgTimeMs(entry)));
        list.push(std::move(pair));
    }
    value.add("channels", std::move(list));
    return value;
}

bool CDiagCommand::recordTo(const std::string& path) {
    // On failure m_recorder keeps its earlier value, so run writes samples without recording them;
    // the header gets its own start time, separate from begin's.
    try {
        m_recorder = std::make_unique<CSampleRecorder>(
            path, CSampleCsv::describe(m_device.settings(), programName(), startedNow()),
            m_channels);
    } catch (const IError& error) {
        m_hooks.report(translate("Nie można zapisać wyniku") + ": " + error.getReason());
        return false;
    }
    return true;
}

void CDiagCommand::writeTableHead(std::ostream& out, const recordingInfo_t& info, unsigned channels,
                                  const csvStyle_t& style) {
    const std::vector<std::string> lines = CSampleCsv::headerLines(info, style);
    // Without the format line: a table is no recording to be read back.
    for (size_t i = 1; i < lines.size(); ++i) {
        out << lines[i] << "\n";
    }
    out << CSampleCsv::tableHeader(channels, style) << "\n";
}

std::string CDiagCommand::tableLine(const recordedSample_t& row, unsigned channels,
                                    const csvStyle_t& style) {
    return CSampleCsv::tableLine(row, channels, statusWord(row.sample.status),
                                 modeWord(row.sample.mode), style);
}

int CDiagCommand::replay(const std::string& path, CCliHooks& hooks, std::ostream& out,
                         diagFormat_t format, const std::optional<csvStyle_t>& spreadsheet) {
    std::ifstream in(path);
    if (!in) {
        hooks.report(translate("Nie można odczytać nagrania") + ": " + path + ": " +
                     std::strerror(errno));
        return EXIT_STATUS_FAILED;
    }
    recording_t recording;
    try {
        recording = CSampleCsv::read(in);
    } catch (const IError& error) {
        hooks.report(translate("Nie można odczytać nagrania") + ": " + path + ": " +
                     error.getReason());
        return EXIT_STATUS_FAILED;
    }
    // Channels come from the recording's injector count, not from any connected device.
    const unsigned channels = CSampleCsv::channelCount(recording.info.injectors);
    // A table with a style writes the table head; plain CSV writes every header line, the format
    // line included, and the record header, so the output reads back as a recording; text writes
    // no head.
    if (format == diagFormat_t::csv && spreadsheet) {
        writeTableHead(out, recording.info, channels, *spreadsheet);
    } else if (format == diagFormat_t::csv) {
        for (const std::string& line : CSampleCsv::headerLines(recording.info)) {
            out << line << "\n";
        }
        out << CSampleCsv::recordHeader(channels) << "\n";
    } else if (format == diagFormat_t::json) {
        out << "[";
    }
    bool first = true;
    for (const recordedSample_t& row : recording.samples) {
        if (format == diagFormat_t::csv) {
            out << (spreadsheet ? tableLine(row, channels, *spreadsheet)
                                : CSampleCsv::recordLine(row, channels))
                << "\n";
            continue;
        }
        CCliValue value = CCliValue::object();
        // Recorded milliseconds in seconds, for example 1500 gives 1.5; it comes first, ahead of
        // the converted sample's members.
        value.add("time_s", CCliValue::number(static_cast<double>(row.timeMs) / 1000.0));
        const CCliValue converted = sampleValue(row.sample, channels);
        for (const CCliValue::member_t& member : converted.members()) {
            value.add(member.first, member.second);
        }
        if (format == diagFormat_t::json) {
            // JSON elements after the first are separated by a comma and newline, and text blocks
            // by an extra newline.
            out << (first ? "\n" : ",\n") << CJsonWriter::write(value);
        } else {
            out << (first ? "" : "\n") << CTextWriter::write(value);
        }
        first = false;
    }
    if (format == diagFormat_t::json) {
        out << "\n]\n";
    }
    // A write failure is noticed only here, after the flush; unlike run, nothing stops the loop
    // early.
    out.flush();
    if (!out) {
        hooks.report(translate("Nie można zapisać wyniku"));
        return EXIT_STATUS_FAILED;
    }
    return EXIT_STATUS_DONE;
}

// The header and the opening bracket are flushed before the first exchange, so a reader sees them
// even if no sample arrives.
void CDiagCommand::begin() {
    if (m_format == diagFormat_t::json) {
        m_out << "[" << std::flush;
    } else if (m_format == diagFormat_t::csv) {
        writeTableHead(m_out,
                       CSampleCsv::describe(m_device.settings(), programName(), startedNow()),
                       m_channels, m_style);
        m_out.flush();
    }
    // Set after the header is written; it is the zero of the CSV time column.
    m_start = std::chrono::steady_clock::now();
}

// Each sample goes out at once, so that a log follows the engine live.
void CDiagCommand::write(const diag_t& sample) {
    switch (m_format) {
        case diagFormat_t::json:
            // m_written marks the first element, so only later ones carry the comma.
            m_out << (m_written == 0 ? "\n" : ",\n")
                  << CJsonWriter::write(sampleValue(sample, m_channels));
            break;
        case diagFormat_t::csv: {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - m_start);
            // Milliseconds since begin on the steady clock, so a change of the wall clock during
            // the run does not move the time column.
            m_out << tableLine({elapsed.count(), sample}, m_channels, m_style) << "\n";
            break;
        }
        case diagFormat_t::text:
            m_out << (m_written == 0 ? "" : "\n")
                  << CTextWriter::write(sampleValue(sample, m_channels));
            break;
    }
    m_out.flush();
    ++m_written;
}

// Only JSON needs a closing; CSV and text are complete after each line.
void CDiagCommand::end() {
    if (m_format == diagFormat_t::json) {
        m_out << "\n]\n" << std::flush;
    }
}
