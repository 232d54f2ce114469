#include "cli/diagcommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/clitexts.h"
#include "cli/exitstatus.h"
#include "cli/jsonwriter.h"
#include "cli/textwriter.h"
#include "data/units.h"

namespace {

// The columns of a sample before the channels, in the order of the JSON keys.
constexpr const char* SAMPLE_KEYS[] = {
    "status",    "mode",  "petrol_ms", "lpg_ms",   "rpm",      "pressure_kpa", "vacuum_kpa",
    "reducer_c", "lpg_c", "third_c",   "supply_v", "lambda_v", "level"};
}  // namespace

CDiagCommand::CDiagCommand(CLPGDevice& device, CCliHooks& hooks, std::ostream& out,
                           diagFormat_t format)
    : m_device(device),
      m_hooks(hooks),
      m_out(out),
      m_format(format),
      m_channels(channelCount(device.settings().m_devInfo.m_injCount)) {}

unsigned CDiagCommand::channelCount(uint32_t injCount) {
    if (injCount == 0) {
        return 4;
    }
    return std::min<unsigned>(injCount, MAX_CHANNELS);
}

int CDiagCommand::run(unsigned count, const CInterruptSignal& interrupt) {
    if (!m_device.isDemo() && !m_device.diagnosticsAvailable()) {
        m_hooks.report(translate("Błąd - Brak diagnostyki!"));
        return EXIT_STATUS_FAILED;
    }
    int status = EXIT_STATUS_DONE;
    unsigned read = 0;
    unsigned skipped = 0;
    int failuresInRow = 0;
    bool outputFailed = false;
    errno = 0;
    begin();
    try {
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
                write(sampleValue(sample, m_channels));
                ++read;
                failuresInRow = 0;
                continue;
            }
            // Every exchange waits on the line; an answer of another type is no sample either,
            // so a controller that answers only that way ends the run like a silent one.
            ++skipped;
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
    outputFailed = outputFailed || !m_out;
    if (skipped > 0) {
        m_hooks.report(cliTranslate("Pominięte próbki") + ": " + std::to_string(skipped));
    }
    if (outputFailed) {
        const int err = errno;
        m_hooks.report(cliTranslate("Nie można zapisać wyniku") +
                       (err != 0 ? std::string(": ") + std::strerror(err) : ""));
        return EXIT_STATUS_FAILED;
    }
    if (status == EXIT_STATUS_FAILED) {
        m_hooks.report(translate("Błąd komunikacji"));
    } else if (interrupt.raised()) {
        m_hooks.report(cliTranslate("Przerwano"));
        status = EXIT_STATUS_INTERRUPTED;
    }
    return status;
}

CCliValue CDiagCommand::sampleValue(const diag_t& sample, unsigned channels) {
    CCliValue value = CCliValue::object();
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

std::string CDiagCommand::csvHeader(unsigned channels) {
    std::string line;
    for (const char* key : SAMPLE_KEYS) {
        line += (line.empty() ? "" : ",") + std::string(key);
    }
    for (unsigned channel = 1; channel <= channels; ++channel) {
        const std::string prefix = "ch" + std::to_string(channel);
        line += "," + prefix + "_petrol_ms," + prefix + "_lpg_ms";
    }
    return line;
}

std::string CDiagCommand::csvLine(const CCliValue& sample) {
    std::string line;
    for (const char* key : SAMPLE_KEYS) {
        const CCliValue* field = sample.find(key);
        line += (line.empty() ? "" : ",") + (field ? field->scalarText() : std::string());
    }
    if (const CCliValue* channels = sample.find("channels")) {
        for (const CCliValue& pair : channels->elements()) {
            line += "," + pair.find("petrol_ms")->scalarText() + "," +
                    pair.find("lpg_ms")->scalarText();
        }
    }
    return line;
}

void CDiagCommand::begin() {
    if (m_format == diagFormat_t::json) {
        m_out << "[" << std::flush;
    } else if (m_format == diagFormat_t::csv) {
        m_out << csvHeader(m_channels) << "\n" << std::flush;
    }
}

// Each sample goes out at once, so that a log follows the engine live.
void CDiagCommand::write(const CCliValue& sample) {
    switch (m_format) {
        case diagFormat_t::json:
            m_out << (m_written == 0 ? "\n" : ",\n") << CJsonWriter::write(sample);
            break;
        case diagFormat_t::csv:
            m_out << csvLine(sample) << "\n";
            break;
        case diagFormat_t::text:
            m_out << (m_written == 0 ? "" : "\n") << CTextWriter::write(sample);
            break;
    }
    m_out.flush();
    ++m_written;
}

void CDiagCommand::end() {
    if (m_format == diagFormat_t::json) {
        m_out << "\n]\n" << std::flush;
    }
}
