/*
 * Tests the CSV recordings of diagnostic samples. CSampleCsv writes header lines on the
 * controller, mounting and settings, then a column line and one row per sample with its time,
 * converted values and raw bytes. read parses all of this back, refusing damaged rows and
 * converted values that disagree with the raw bytes. CSampleRecorder writes rows to a file as
 * samples are added and stops with a failure reason once the file can no longer be written. The
 * spreadsheet style changes the separators and decimal mark by language.
 */
#include "diag/samplecsv.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/settingsfile.h"
#include "diag/samplerecorder.h"
#include "errors/ierror.h"
#include "link/lpgdevice.h"
#include "multilang/translate.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

// Gives neighbouring bytes different values, so a byte lost or moved in a round trip shows up in
// rawHex.
diag_t patternSample(uint8_t seed) {
    diag_t sample{};
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&sample);
    for (size_t i = 0; i < sizeof(diag_t); ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 37);
    }
    return sample;
}

recording_t readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return CSampleCsv::read(in);
}

// Returns the reason read refused the text with, or an empty string when the text was read.
std::string readReason(const std::string& text) {
    std::istringstream in(text);
    try {
        CSampleCsv::read(in);
    } catch (const IError& error) {
        return error.getReason();
    }
    return "";
}

TEST(SampleCsv, recordingOfTheSimulatorReadsBackToTheSameSamplesAndValues) {
    CPrivateHome home;
    CSimRunner sim;
    sim.start();
    CLPGDevice device;
    linkTiming_t timing;
    timing.readTotalConstantMs = 60;
    timing.retryPauseMs = 2;
    timing.waitStepMs = 2;
    device.setTiming(timing);
    ASSERT_TRUE(device.tryPath(sim.slavePath()));
    settings_t& record = device.settings();
    // The number of per-channel columns depends on the controller's injector count.
    const unsigned channels = CSampleCsv::channelCount(record.m_devInfo.m_injCount);

    const std::string path =
        CSampleRecorder::folder() + "/" + CSampleRecorder::fileName(record.m_devInfo.m_serial, 0);
    std::vector<diag_t> read;
    {
        // The recorder lives only in this block, so it is closed before the file is read below.
        CSampleRecorder recorder(path, CSampleCsv::describe(record, "ORVEN 1.0", "now"), channels);
        for (int i = 0; i < 12; ++i) {
            diag_t sample{};
            ASSERT_EQ(device.readDiag(sample), 0);
            // Normalized before being kept and recorded, so both sides hold the same values.
            normalizeSample(sample);
            read.push_back(sample);
            recorder.add(sample);
        }
    }
    sim.stop();

    const recording_t back = readFile(path);
    EXPECT_EQ(back.info.serial, record.m_devInfo.m_serial);
    EXPECT_EQ(back.info.firmware, record.m_devInfo.m_version);
    EXPECT_EQ(back.info.injectors, record.m_devInfo.m_injCount);
    EXPECT_EQ(back.info.program, "ORVEN 1.0");
    EXPECT_NE(std::find(back.info.settings.begin(), back.info.settings.end(),
                        "switch_rpm=" + formatSettingsNumber(record.m_switchRPM)),
              back.info.settings.end());
    ASSERT_EQ(back.samples.size(), read.size());
    int64_t lastTime = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        // rawHex compares every byte, and valuesLine compares the converted columns.
        EXPECT_EQ(CSampleCsv::rawHex(back.samples[i].sample), CSampleCsv::rawHex(read[i]));
        EXPECT_EQ(CSampleCsv::valuesLine(back.samples[i].sample, channels),
                  CSampleCsv::valuesLine(read[i], channels));
        // Recorded times never go back.
        EXPECT_GE(back.samples[i].timeMs, lastTime);
        lastTime = back.samples[i].timeMs;
    }
    // The file's rows show the converted values beside the raw sample.
    std::ifstream in(path);
    std::string line;
    // Skips the header lines up to the column line, which starts with time_s.
    while (std::getline(in, line) && line.rfind("time_s,", 0) != 0) {
    }
    EXPECT_EQ(line, CSampleCsv::recordHeader(channels));
    ASSERT_TRUE(std::getline(in, line));
    // The converted values sit inside the row, with fields on both sides.
    EXPECT_NE(line.find("," + CSampleCsv::valuesLine(read[0], channels) + ","), std::string::npos);
}

TEST(SampleCsv, rowsKeepTimeAndEveryByteAndHeaderTextsStayOneField) {
    recordingInfo_t info;
    info.program = "ORVEN 1.0";
    info.serial = "AB,12";  // a comma would split the field
    info.firmware = 0x0203;
    info.injectors = 6;
    info.started = "2026-01-02 03:04:05";
    info.settings = {"switch_rpm=1200", "switch_c=35"};
    std::string text;
    for (const std::string& line : CSampleCsv::headerLines(info)) {
        text += line + "\n";
    }
    // Rows ending in \n and in \r\n must both be read.
    text += CSampleCsv::recordHeader(6) + "\r\n";
    text += CSampleCsv::recordLine({0, patternSample(1)}, 6) + "\n";
    text += CSampleCsv::recordLine({61234, patternSample(200)}, 6) + "\r\n";
    // 61234 ms is written as seconds with three decimals, 61.234.
    EXPECT_NE(text.find("\n61.234,"), std::string::npos);

    std::istringstream in(text);
    const recording_t back = CSampleCsv::read(in);
    // The comma in the serial was written as a space.
    EXPECT_EQ(back.info.serial, "AB 12");
    EXPECT_EQ(back.info.firmware, 0x0203u);
    EXPECT_EQ(back.info.injectors, 6u);
    EXPECT_EQ(back.info.started, "2026-01-02 03:04:05");
    EXPECT_EQ(back.info.settings, info.settings);
    ASSERT_EQ(back.samples.size(), 2u);
    EXPECT_EQ(back.samples[1].timeMs, 61234);
    EXPECT_EQ(CSampleCsv::rawHex(back.samples[1].sample), CSampleCsv::rawHex(patternSample(200)));
}

TEST(SampleCsv, brokenFilesAreRefusedWithTheLineButACutLastRowIsLeftOut) {
    const std::string head =
        std::string(CSampleCsv::FORMAT_LINE) + "\n" + CSampleCsv::recordHeader(4) + "\n";
    const std::string row1 = CSampleCsv::recordLine({100, patternSample(3)}, 4);
    const std::string row2 = CSampleCsv::recordLine({200, patternSample(4)}, 4);

    EXPECT_NE(readReason("status,mode\n1,2\n").find("line 1"), std::string::npos);
    EXPECT_NE(readReason(std::string(CSampleCsv::FORMAT_LINE) + "\n").find("no column line"),
              std::string::npos);
    // A damaged row followed by more is an error, not a guess.
    EXPECT_NE(readReason(head + row1.substr(0, 40) + "\n" + row2 + "\n").find("line 3"),
              std::string::npos);
    // The last character, a hex digit of the raw bytes, is turned into x.
    const std::string badHex = row1.substr(0, row1.size() - 1) + "x";
    EXPECT_NE(readReason(head + badHex + "\n" + row2 + "\n").find("hex"), std::string::npos);
    // Rows at 200 ms and then 100 ms.
    EXPECT_NE(readReason(head + row2 + "\n" + row1 + "\n").find("time goes back"),
              std::string::npos);

    // The disk ran full in the middle of the last row.
    std::istringstream cut(head + row1 + "\n" + row2.substr(0, row2.size() - 9));
    const recording_t back = CSampleCsv::read(cut);
    ASSERT_EQ(back.samples.size(), 1u);
    EXPECT_EQ(back.samples[0].timeMs, 100);
}

TEST(SampleCsv, headerValuesStandAfterTheirLabelsAndTheFirstRecordingsStillRead) {
    settings_t record;
    record.m_devInfo.m_serial = "SIM000001";
    record.m_devInfo.m_version = 0x0103;
    record.m_devInfo.m_injCount = 4;
    record.m_devInfo.m_prodDate = "21/05/2006";
    record.m_devInfo.m_mountDate = "02/03/2024";
    record.m_devInfo.m_mountService = "Gaz, Nowak";
    record.m_devInfo.m_injSize = "2,25";
    record.m_devInfo.m_engine = "1598";
    const recordingInfo_t info =
        CSampleCsv::describe(record, "orven-cli 1.0", "2026-01-02 03:04:05");
    const std::vector<std::string> lines = CSampleCsv::headerLines(info);
    // Six lines, with the format and program first, the controller at 3, the mounting at 4 and the
    // settings at 5.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], CSampleCsv::FORMAT_LINE);
    EXPECT_EQ(lines[1], "# program,orven-cli 1.0");
    // Each value follows its label, and the firmware word 0x0103 is written as version 1.3.
    EXPECT_EQ(lines[3],
              "# controller,serial,SIM000001,version,1.3,injectors,4,production,21/05/2006");
    // The comma in the workshop became a space, leaving two spaces, and the injector size's
    // decimal comma became a point.
    EXPECT_EQ(lines[4],
              "# mounting,date,02/03/2024,workshop,Gaz  Nowak,injector_mm,2.25,engine_cm3,1598");

    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    text += CSampleCsv::recordHeader(4) + "\n" + CSampleCsv::recordLine({0, patternSample(5)}, 4);
    std::istringstream in(text);
    const recording_t back = CSampleCsv::read(in);
    EXPECT_EQ(back.info.serial, "SIM000001");
    EXPECT_EQ(back.info.firmware, 0x0103u);
    EXPECT_EQ(back.info.injectors, 4u);
    EXPECT_EQ(back.info.production, "21/05/2006");
    EXPECT_EQ(back.info.mounting, (mountData_t{"02/03/2024", "Gaz  Nowak", "2.25", "1598"}));

    // A recording of the first form: the controller's values without labels, no mounting line.
    const diag_t sample = patternSample(9);
    // The first form gave the values without labels (serial, version and injector count, in that
    // order) and had no production or mounting.
    std::istringstream first(
        "# ORVEN recording,1\n# program,ORVEN 1.0\n"
        "# started,2026-01-02 03:04:05\n# controller,R1,2.7,6\n"
        "# settings,switch_rpm=1200\n" +
        CSampleCsv::recordHeader(6) + "\n" + CSampleCsv::recordLine({250, sample}, 6) + "\n");
    const recording_t old = CSampleCsv::read(first);
    EXPECT_EQ(old.info.serial, "R1");
    // Version 2.7 reads back as 0x0207, with the major number in the high byte and the minor in
    // the low.
    EXPECT_EQ(old.info.firmware, 0x0207u);
    EXPECT_EQ(old.info.injectors, 6u);
    EXPECT_EQ(old.info.production, "");
    EXPECT_EQ(old.info.mounting, mountData_t{});
    ASSERT_EQ(old.samples.size(), 1u);
    EXPECT_EQ(old.samples[0].timeMs, 250);
    EXPECT_EQ(CSampleCsv::rawHex(old.samples[0].sample), CSampleCsv::rawHex(sample));
}

TEST(SampleCsv, aConvertedValueThatDiffersFromTheRawSampleIsRefused) {
    diag_t sample{};
    sample.mode = 3;
    sample.inj[0].time = 100;
    sample.period = 2000;
    sample.pressure = 100;
    const std::string head =
        std::string(CSampleCsv::FORMAT_LINE) + "\n" + CSampleCsv::recordHeader(4) + "\n";
    const std::string good = CSampleCsv::recordLine({100, sample}, 4);
    const std::string next = CSampleCsv::recordLine({200, sample}, 4) + "\n";
    std::istringstream intact(head + good + "\n" + next);
    // The intact rows are read, so in the cases below only the damaged field causes the error.
    EXPECT_EQ(CSampleCsv::read(intact).samples.size(), 2u);

    // The column names, split from the column line, locate the field each damage replaces.
    const std::vector<std::string> names = [&] {
        std::istringstream columns(CSampleCsv::recordHeader(4));
        std::vector<std::string> list;
        for (std::string name; std::getline(columns, name, ',');) {
            list.push_back(name);
        }
        return list;
    }();
    struct damage_t {
        const char* column;
        const char* value;
        const char* reason;
    };
    // An empty field, nan, and 1O0 with a letter O are refused as mismatches rather than read as
    // 0; a bad time has its own reason.
    const damage_t damages[] = {
        {"rpm", "2500", "rpm does not match"},
        {"petrol_ms", "2.6", "petrol_ms does not match"},
        {"mode", "2", "mode does not match"},
        {"ch2_lpg_ms", "", "ch2_lpg_ms does not match"},
        {"lambda_v", "nan", "lambda_v does not match"},
        {"pressure_kpa", "1O0", "pressure_kpa does not match"},
        {"time_s", "0.1x", "time is not a number"},
    };
    for (const damage_t& damage : damages) {
        std::vector<std::string> fields;
        std::istringstream row(good);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        const auto at = std::find(names.begin(), names.end(), damage.column);
        ASSERT_NE(at, names.end()) << damage.column;
        fields[static_cast<size_t>(at - names.begin())] = damage.value;
        std::string damaged;
        for (const std::string& field : fields) {
            damaged += (damaged.empty() ? "" : ",") + field;
        }
        // A good row follows, so the damaged row is not taken for a cut last row.
        const std::string reason = readReason(head + damaged + "\n" + next);
        EXPECT_NE(reason.find("line 3: " + std::string(damage.reason)), std::string::npos)
            << damage.column << ": " << reason;
    }
}

TEST(SampleCsv, spreadsheetTablesFollowTheLanguagesNumbersAndNameStatusAndMode) {
    // Polish and German use ';' between fields and ',' for decimals; English keeps ',' and '.'.
    EXPECT_EQ(csvStyle_t::spreadsheet(LANG_PL), (csvStyle_t{';', ','}));
    EXPECT_EQ(csvStyle_t::spreadsheet(LANG_DE), (csvStyle_t{';', ','}));
    EXPECT_EQ(csvStyle_t::spreadsheet(LANG_EN), (csvStyle_t{',', '.'}));

    diag_t sample{};
    sample.status = 2;
    sample.mode = 2;
    sample.inj[0].time = 100;  // 2.5 ms
    sample.period = 2000;
    sample.supply = 142;
    const recordedSample_t row{1250, sample};
    const csvStyle_t german = csvStyle_t::spreadsheet(LANG_DE);
    EXPECT_EQ(CSampleCsv::tableHeader(2, german).rfind(
                  "time_s;status;status_text;mode;mode_text;petrol_ms;lpg_ms;rpm;", 0),
              0u);
    // The two texts passed are the status and mode words that fill status_text and mode_text.
    const std::string line = CSampleCsv::tableLine(row, 2, "Benzin", "Benzin", german);
    // 1250 ms is written as 1,250 s, and 2.5 ms as 2,5.
    EXPECT_EQ(line.rfind("1,250;2;Benzin;2;Benzin;2,5;", 0), 0u) << line;
    // No '.' appears anywhere in the German line.
    EXPECT_EQ(line.find('.'), std::string::npos) << line;
    // As many fields as the column line, in either style.
    const auto count = [](const std::string& text, char separator) {
        return std::count(text.begin(), text.end(), separator);
    };
    EXPECT_EQ(count(line, ';'), count(CSampleCsv::tableHeader(2, german), ';'));
    // A default style gives the same separators as the English one.
    const std::string english = CSampleCsv::tableLine(row, 2, "Gasoline", "Gasoline", {});
    EXPECT_EQ(english.rfind("1.250,2,Gasoline,2,Gasoline,2.5,", 0), 0u) << english;
    EXPECT_EQ(count(english, ','), count(CSampleCsv::tableHeader(2, {}), ','));

    recordingInfo_t info;
    info.program = "orven-cli 1.0";
    info.serial = "S;1";
    info.firmware = 0x0103;
    info.injectors = 4;
    info.mounting.injSize = "2.5";
    info.settings = {"main_corr_ms=1.5"};
    const std::vector<std::string> lines = CSampleCsv::headerLines(info, german);
    EXPECT_EQ(lines[1], "# program;orven-cli 1.0");
    // The ';' in the serial becomes a space, and the version takes the decimal comma.
    EXPECT_EQ(lines[3], "# controller;serial;S 1;version;1,3;injectors;4;production;");
    EXPECT_EQ(lines[4], "# mounting;date;;workshop;;injector_mm;2,5;engine_cm3;");
    // Settings values take the style's decimal mark too.
    EXPECT_EQ(lines[5], "# settings;main_corr_ms=1,5");
}

TEST(SampleRecorder, removedFolderStopsTheRecordingWithAReason) {
    CTempDir dir;
    const std::filesystem::path folder = dir.path() / "Recordings";
    std::filesystem::create_directories(folder);
    CSampleRecorder recorder((folder / "x.csv").string(), {}, 4);
    recorder.add(patternSample(1));
    // Waits up to about a second for the first row to be written.
    for (int i = 0; i < 200 && recorder.written() < 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(recorder.written(), 1u);
    // Removing the folder under the open recording must make the next write fail.
    std::filesystem::remove_all(folder);
    recorder.add(patternSample(2));
    for (int i = 0; i < 200 && recorder.recording(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The recording stops with a reason, and the row written before stays counted.
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.failure().empty());
    EXPECT_EQ(recorder.written(), 1u);
    recorder.add(patternSample(3));
    // Samples added after the stop are counted as dropped.
    EXPECT_GE(recorder.dropped(), 1u);
}

TEST(SampleRecorder, fullDiskStopsTheRecordingAndKeepsTheRowsWritten) {
    // When the file cannot be created or its header cannot be written, the constructor throws.
    EXPECT_THROW(CSampleRecorder("/dev/full", {}, 4), IError);
    EXPECT_THROW(CSampleRecorder("/nonexistent/folder/x.csv", {}, 4), IError);

    // A file size limit stands for the full disk: writes beyond it fail with EFBIG.
    CTempDir dir;
    const std::string path = (dir.path() / "x.csv").string();
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored, so going past the size limit returns an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    {
        CSampleRecorder recorder(path, {}, 4);
        rlimit small = old;
        // The limit is lowered after construction, so the header fits and the rows soon pass 2000
        // bytes.
        small.rlim_cur = 2000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        for (int i = 0; i < 40 && recorder.recording(); ++i) {
            recorder.add(patternSample(static_cast<uint8_t>(i)));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Waits for the recorder to notice the failed write.
        for (int i = 0; i < 200 && recorder.recording(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(recorder.recording());
        EXPECT_FALSE(recorder.failure().empty());
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The signal handler is restored along with the limit before the file is read.
    std::signal(SIGXFSZ, oldHandler);
    const recording_t back = readFile(path);
    // Some rows were written before the limit was reached, and they read back intact, the first
    // one included.
    EXPECT_GE(back.samples.size(), 1u);
    EXPECT_LT(back.samples.size(), 40u);
    EXPECT_EQ(CSampleCsv::rawHex(back.samples[0].sample), CSampleCsv::rawHex(patternSample(0)));
}

}  // namespace
