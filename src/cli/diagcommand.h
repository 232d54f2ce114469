// orven-cli diag: reads diagnostic samples one exchange after another, without a pause and
// without retries, converts each (after the rules every read sample passes) and writes it as
// soon as it arrives: as JSON array elements, CSV lines or text blocks. A failed exchange, or an
// answer of another type, is skipped and counted; eight in a row end the run as the diagnostic
// reader does. Output that cannot be written ends it at once. Ctrl-C ends it after the exchange
// in progress with everything read so far written out. CSV is a table for spreadsheets: the
// header lines and time column of the program's recordings, their columns, and the status and
// mode in words as well.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/clihooks.h"
#include "cli/clivalue.h"
#include "cli/interruptsignal.h"
#include "diag/diag.h"
#include "diag/samplerecorder.h"
#include "link/lpgdevice.h"

enum class diagFormat_t { text, json, csv };

class CDiagCommand {
  public:
    // Failed exchanges in a row after which the controller counts as lost.
    static constexpr int MAX_FAILURES = 8;
    static constexpr unsigned MAX_CHANNELS = 8;

    CDiagCommand(CLPGDevice& device, CCliHooks& hooks, std::ostream& out, diagFormat_t format);

    // The program's name and version, as recordings and tables name it.
    static std::string programName();
    // The CSV table's separator and decimal mark; the recording's own by default.
    void setCsvStyle(const csvStyle_t& style) { m_style = style; }

    // Every sample read goes to a recording at path as well; false, with the reason
    // reported, when the file cannot be created.
    bool recordTo(const std::string& path);

    // count 0 reads until interrupted. Returns the exit status.
    int run(unsigned count, const CInterruptSignal& interrupt);

    // Injection channels of a controller with this many injectors (4 when it reports none).
    static unsigned channelCount(uint32_t injCount);
    // One converted sample.
    static CCliValue sampleValue(const diag_t& sample, unsigned channels);

    // Writes the samples of a recording file in the format asked for; as CSV the output is a
    // recording again, so that recordings can be cut and converted in scripts, unless a
    // spreadsheet's style is given: then it is the table.
    static int replay(const std::string& path, CCliHooks& hooks, std::ostream& out,
                      diagFormat_t format, const std::optional<csvStyle_t>& spreadsheet = {});

    // The CSV table of samples: header lines, column line and a row.
    static void writeTableHead(std::ostream& out, const recordingInfo_t& info, unsigned channels,
                               const csvStyle_t& style);
    static std::string tableLine(const recordedSample_t& row, unsigned channels,
                                 const csvStyle_t& style);

  private:
    void begin();
    void write(const diag_t& sample);
    void end();

    CLPGDevice& m_device;
    CCliHooks& m_hooks;
    std::ostream& m_out;
    diagFormat_t m_format;
    unsigned m_channels;
    unsigned m_written = 0;
    csvStyle_t m_style;
    std::chrono::steady_clock::time_point m_start;
    std::unique_ptr<CSampleRecorder> m_recorder;
};
