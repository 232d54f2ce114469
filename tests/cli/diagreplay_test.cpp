// orven-cli diag --replay: a recording read back without any controller, re-emitted as a
// recording, or converted as live samples are.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cliprocess.h"
#include "diag/samplecsv.h"
#include "diag/samplerecorder.h"
#include "jsoncheck.h"
#include "support/scopedenv.h"

namespace {

// Builds a gas-mode sample with two injectors firing. The JSON check below expects 2400 rpm for
// period 2000 and 3000 rpm for period 1600; the product is 4,800,000 in both cases.
diag_t engineSample(uint16_t period, uint8_t pressure) {
    diag_t sample{};
    sample.mode = 3;
    sample.inj[0].time = 100;
    sample.inj[2].time = 120;
    sample.period = period;
    sample.pressure = pressure;
    sample.reducerTempr = 61;
    return sample;
}

TEST(CliReplay, csvReEmitsTheRecordingAndJsonConvertsItsSamples) {
    CTempDir dir;
    const std::string path = (dir.path() / "drive.csv").string();
    recordingInfo_t info;
    info.program = "ORVEN 1.0";
    info.serial = "or001";
    info.injectors = 4;
    info.settings = {"switch_rpm=1200"};
    {
        CSampleRecorder recorder(path, info, 4);
        recorder.add(engineSample(2000, 100));
        recorder.add(engineSample(1600, 120));
    }
    const CCliProcess process(dir.path());
    // Replaying with --csv must give back the recording byte for byte, header lines included.
    cliRun_t run = process.run({"diag", "--replay", path, "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream original(path);
    std::stringstream whole;
    whole << original.rdbuf();
    EXPECT_EQ(run.out, whole.str());

    // With --json each recorded sample becomes one array element. The channel count follows the
    // recording's four injectors, not a controller's.
    run = process.run({"--json", "diag", "--replay=" + path});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto samples = CJsonCheck::parse(run.out);
    ASSERT_TRUE(samples.has_value()) << run.out;
    ASSERT_EQ(samples->elements.size(), 2u);
    EXPECT_EQ((*samples).elements[0]["rpm"].number, 2400);
    EXPECT_EQ((*samples).elements[1]["rpm"].number, 3000);
    EXPECT_EQ((*samples).elements[0]["channels"].elements.size(), 4u);
    EXPECT_GE((*samples).elements[1]["time_s"].number, (*samples).elements[0]["time_s"].number);
}

// An unreadable recording exits with status 1 and names the path in the chosen language.
TEST(CliReplay, aMissingOrDamagedRecordingFailsWithTheReason) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    cliRun_t run = process.run({"--lang", "en", "diag", "--replay", "/nonexistent/x.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Can't read the recording: /nonexistent/x.csv"), std::string::npos)
        << run.err;

    const std::string path = (dir.path() / "bad.csv").string();
    std::ofstream(path) << CSampleCsv::FORMAT_LINE << "\nstatus,mode\n";
    run = process.run({"--lang", "en", "diag", "--replay", path, "--csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// Splits text into lines without their newline characters.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits one line on the given separator; a trailing empty field is not returned.
std::vector<std::string> fieldsOf(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) {
        fields.push_back(field);
    }
    return fields;
}

// The demo controller is run live while recording. The recording must name the serial and
// "orven-cli " followed by a version, and the printed table must match it sample for sample.
TEST(CliReplay, recordWritesWhatDiagPrintsAndReplayGivesItBack) {
    CTempDir dir;
    const std::string path = (dir.path() / "demo.csv").string();
    const CCliProcess process(dir.path());
    const cliRun_t live =
        process.run({"--lang", "en", "--demo", "diag", "--count", "5", "--csv", "--record", path});
    ASSERT_EQ(live.status, 0) << live.err;
    std::ifstream in(path);
    const recording_t recording = CSampleCsv::read(in);
    EXPECT_EQ(recording.info.serial, "or001");
    // The recording names the tool with its version.
    EXPECT_EQ(recording.info.program.rfind("orven-cli ", 0), 0u) << recording.info.program;
    EXPECT_GT(recording.info.program.size(), std::string("orven-cli ").size());
    ASSERT_EQ(recording.samples.size(), 5u);

    // The table: the recording's header lines with labels, then a time column and the
    // status and mode in words.
    const std::vector<std::string> lines = linesOf(live.out);
    // Six header lines (labelled recording lines and the table header) come before the five sample
    // rows.
    ASSERT_EQ(lines.size(), 5u + 6u) << live.out;
    EXPECT_EQ(lines[0], "# program," + recording.info.program);
    EXPECT_EQ(lines[2].rfind("# controller,serial,or001,version,1.0,injectors,8,production,", 0),
              0u)
        << lines[2];
    EXPECT_EQ(lines[5], CSampleCsv::tableHeader(8, {}));
    double lastTime = 0;
    for (size_t i = 0; i < recording.samples.size(); ++i) {
        const std::string& line = lines[6 + i];
        const std::vector<std::string> fields = fieldsOf(line, ',');
        ASSERT_FALSE(fields.empty());
        // The printed time is in seconds and is turned back into whole milliseconds with rounding.
        // For example 1.2345 s becomes 1234.5 + 0.5, truncated to 1235 ms, so each row can be
        // rebuilt from the recorded sample.
        const double time = std::stod(fields[0]);
        EXPECT_GE(time, lastTime);
        lastTime = time;
        const diag_t& sample = recording.samples[i].sample;
        // Status codes 1, 2 and 3 are printed as words and any other code as an empty field. Mode
        // 2 is Gasoline and every other mode is shown as LPG.
        const std::string status = sample.status == 1   ? "Auto"
                                   : sample.status == 2 ? "Gasoline"
                                   : sample.status == 3 ? "LPG"
                                                        : "";
        const std::string mode = sample.mode == 2 ? "Gasoline" : "LPG";
        const recordedSample_t row{static_cast<int64_t>(time * 1000 + 0.5), sample};
        EXPECT_EQ(line, CSampleCsv::tableLine(row, 8, status, mode, {}));
    }

    // An unwritable record path fails with status 1 before any sample is printed.
    const cliRun_t refused =
        process.run({"--demo", "diag", "--count", "1", "--record", "/nonexistent/x.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
}

// --csv-locale uses the language's separators. German gives ';' with a decimal comma, English
// gives ',' with a point, and Polish gives ';' with a comma as well.
TEST(CliReplay, csvLocaleWritesTheSpreadsheetsOfTheLanguage) {
    CTempDir dir;
    const std::string path = (dir.path() / "drive.csv").string();
    {
        recordingInfo_t info;
        info.program = "ORVEN 1.0";
        info.serial = "or001";
        info.firmware = 0x0103;
        info.injectors = 4;
        CSampleRecorder recorder(path, info, 4);
        diag_t sample = engineSample(2000, 100);
        sample.status = 2;
        recorder.add(sample);
    }
    const CCliProcess process(dir.path());
    cliRun_t run = process.run({"--lang", "de", "diag", "--replay", path, "--csv-locale"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    // Six header lines are followed by the single sample row.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    // Firmware 0x0103 is printed as version "1,3" with the German decimal comma.
    EXPECT_EQ(lines[2].rfind("# controller;serial;or001;version;1,3;injectors;4;", 0), 0u)
        << lines[2];
    EXPECT_EQ(lines[5], CSampleCsv::tableHeader(4, csvStyle_t{';', ','}));
    std::vector<std::string> row = fieldsOf(lines[6], ';');
    ASSERT_EQ(row.size(), fieldsOf(lines[5], ';').size()) << lines[6];
    // Raw codes and their words sit side by side: status 2 as "Benzin", mode 3 as "LPG".
    EXPECT_EQ(row[1], "2");
    EXPECT_EQ(row[2], "Benzin");
    EXPECT_EQ(row[3], "3");
    EXPECT_EQ(row[4], "LPG");
    EXPECT_EQ(row[5], "2,5");

    run = process.run({"--lang", "en", "diag", "--replay", path, "--csv-locale"});
    ASSERT_EQ(run.status, 0) << run.err;
    lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    row = fieldsOf(lines[6], ',');
    EXPECT_EQ(row[2], "Gasoline");
    EXPECT_EQ(row[5], "2.5");

    // Live from the demonstration: a decimal comma in every time, no decimal point anywhere.
    run = process.run({"--lang", "pl", "--demo", "diag", "--count", "3", "--csv-locale"});
    ASSERT_EQ(run.status, 0) << run.err;
    lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 6u + 3u) << run.out;
    // Rows start after the six header lines. Every time carries a decimal comma and no row holds a
    // point, so no value slips out in C-locale form.
    for (size_t i = 6; i < lines.size(); ++i) {
        EXPECT_NE(fieldsOf(lines[i], ';')[0].find(','), std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find('.'), std::string::npos) << lines[i];
    }
}

// An older recording with an unlabelled controller line ("R1,1.3,4") is read and re-emitted in the
// labelled form. Serial, firmware, settings, time and the raw sample bytes must all survive the
// conversion.
TEST(CliReplay, aRecordingOfTheFirstFormIsReEmittedAsARecording) {
    CTempDir dir;
    const std::string path = (dir.path() / "old.csv").string();
    const diag_t sample = engineSample(2000, 100);
    std::ofstream(path) << "# ORVEN recording,1\n# program,ORVEN 1.0\n"
                           "# started,2026-01-02 03:04:05\n# controller,R1,1.3,4\n"
                           "# settings,switch_rpm=1200\n"
                        << CSampleCsv::recordHeader(4) << "\n"
                        << CSampleCsv::recordLine({500, sample}, 4) << "\n";
    const CCliProcess process(dir.path());
    const cliRun_t run = process.run({"diag", "--replay", path, "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream again(run.out);
    const recording_t back = CSampleCsv::read(again);
    EXPECT_EQ(back.info.serial, "R1");
    EXPECT_EQ(back.info.firmware, 0x0103u);
    EXPECT_EQ(back.info.settings, std::vector<std::string>{"switch_rpm=1200"});
    ASSERT_EQ(back.samples.size(), 1u);
    EXPECT_EQ(back.samples[0].timeMs, 500);
    // rawHex compares the samples as hex text of their raw contents rather than field by field.
    EXPECT_EQ(CSampleCsv::rawHex(back.samples[0].sample), CSampleCsv::rawHex(sample));
    EXPECT_NE(run.out.find("# controller,serial,R1,version,1.3,injectors,4"), std::string::npos);
}

}  // namespace
