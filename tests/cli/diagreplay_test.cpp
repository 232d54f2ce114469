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
    cliRun_t run = process.run({"diag", "--replay", path, "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream original(path);
    std::stringstream whole;
    whole << original.rdbuf();
    EXPECT_EQ(run.out, whole.str());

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

TEST(CliReplay, recordWritesWhatDiagPrintsAndReplayGivesItBack) {
    CTempDir dir;
    const std::string path = (dir.path() / "demo.csv").string();
    const CCliProcess process(dir.path());
    const cliRun_t live =
        process.run({"--demo", "diag", "--count", "5", "--csv", "--record", path});
    ASSERT_EQ(live.status, 0) << live.err;
    std::ifstream in(path);
    const recording_t recording = CSampleCsv::read(in);
    EXPECT_EQ(recording.info.serial, "or001");
    ASSERT_EQ(recording.samples.size(), 5u);
    std::istringstream printed(live.out);
    std::string line;
    std::getline(printed, line);
    EXPECT_EQ(line, CSampleCsv::valuesHeader(8));
    for (const recordedSample_t& row : recording.samples) {
        ASSERT_TRUE(std::getline(printed, line));
        EXPECT_EQ(line, CSampleCsv::valuesLine(row.sample, 8));
    }

    const cliRun_t refused =
        process.run({"--demo", "diag", "--count", "1", "--record", "/nonexistent/x.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
}

}  // namespace
