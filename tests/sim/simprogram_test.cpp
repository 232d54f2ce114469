// The orven-sim program's setup, in-process: the initial state from a settings file and the
// direct options, the engine model behind the diagnostic samples, the link, and a start that
// fails without serving anything.
#include "sim/simprogram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "data/daynumber.h"
#include "data/devinfoframe.h"
#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "data/units.h"
#include "simlinkfixture.h"
#include "support/scopedenv.h"

namespace {

namespace fs = std::filesystem;

// Non-default values in every part of the record, so each can be traced into the controller state;
// injCount 6 is overridden by the option, and setup time -7 at index 5 must appear as 93 in the
// setup table.
settings_t carRecord() {
    settings_t s;
    auto& d = s.m_devInfo;
    d.m_version = 0x0205;
    d.m_injCount = 6;
    d.m_serial = "KRK-2024-17";
    d.m_prodDate = "15/03/2010";
    d.m_flags = {1, 5, 40000};
    d.m_statistic = {7200, 86400};
    d.m_mountDate = "01/01/2011";
    d.m_mountService = "Auto-Gaz Łódź";
    d.m_injSize = "2.5";
    d.m_engine = "1998";
    s.m_switchRPM = 1500;
    s.m_mainCorr = 2.3;
    s.m_pressureRef = 110;
    s.m_lambdaType = 4;
    s.m_setupTimes[5] = -7;
    s.m_setupTimes[12] = 9;
    return s;
}

class SimProgramTest : public ::testing::Test {
  protected:
    // EXPECT rather than ASSERT, so the path is returned even if writing failed and the failure
    // shows in both places.
    std::string settingsFile(const settings_t& record) {
        const std::string path = (dir.path() / "car.ssf").string();
        EXPECT_TRUE(writeSettingsFile(path, record));
        return path;
    }

    // Opens its own program-style port on the device path and sends one CMD_DIAG through
    // exchangeDiag with no retries; memcpy assumes diag_t is laid out like the answer's first
    // bytes.
    diag_t sampleOverTheLine(const std::string& path) {
        CSerialPort port;
        openProgramPort(port, path, TEST_READ_CONSTANT_MS);
        CMutex deviceMutex;
        CFrameExchange exchange(port, deviceMutex);
        exchange.setTiming(testTiming());
        frameBuffer_t buffer{};
        buffer[0] = CMD_DIAG;
        uint8_t length = COMMAND_LENGTH;
        uint8_t type = MSG_TYPE_COMMAND;
        diag_t sample{};
        EXPECT_EQ(exchange.exchangeDiag(buffer, length, type), 0);
        EXPECT_EQ(type, MSG_TYPE_DIAG);
        std::memcpy(&sample, buffer.data(), sizeof sample);
        return sample;
    }

    CTempDir dir;
    std::string error;
};

// Values from the file reach the model, while injectors and errors from the options replace the
// file's ones.
TEST_F(SimProgramTest, aSettingsFileBecomesTheControllerAndDirectOptionsOverrideIt) {
    const settings_t record = carRecord();
    simProgramOptions_t options;
    options.settingsPath = settingsFile(record);
    options.injectors = 5;
    options.errors = std::array<uint8_t, 4>{0, 2, 0, 0};
    CSimProgram program(options);
    ASSERT_TRUE(program.start(error)) << error;

    const controllerState_t s = program.runner().model().state();
    EXPECT_EQ(s.settings, settingsToFrame(record));
    EXPECT_EQ(s.setupTable, setupTimesToFrame(record));
    EXPECT_EQ(s.setupTable[5], 93);
    EXPECT_EQ(s.serial, "KRK-2024-17");
    EXPECT_EQ(s.version, 0x0205);
    EXPECT_EQ(s.prodDay, textToDayNumber("15/03/2010"));
    EXPECT_EQ(s.flags1, 1u);
    EXPECT_EQ(s.flags2, 5u);
    EXPECT_EQ(s.clock, 40000u);
    EXPECT_EQ(s.gasCounter, 7200u);
    EXPECT_EQ(s.lpgCounter, 86400u);
    EXPECT_EQ(s.mountData, mountDataToFrame(record.m_devInfo));
    EXPECT_EQ(s.injCount, 5);  // the option, not the file's 6
    // Five injectors set the five low bits of the mask.
    EXPECT_EQ(s.injectorMask, 0x1F);
    EXPECT_EQ(s.errors, (std::array<uint8_t, 4>{0, 2, 0, 0}));
    EXPECT_EQ(s.presenceWord, 85);

    // The engine model serves the samples: a cold engine, five channels injecting.
    const diag_t sample = sampleOverTheLine(program.devicePath());
    // The sample is read over the line, so it comes from the engine model: about 20 degrees for a
    // cold reducer.
    EXPECT_NEAR(temperatureC(sample.reducerTempr), 20, 1);
    // Exactly channels 0 to 4 show a positive value, matching the five injectors; channels 5 to 7
    // stay at zero.
    for (size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(sample.A(j) > 0, j < 5) << "channel " << j;
    }
}

// With no settings file, noDiagnostics sets presenceWord to 0 and the serial is replaced, while
// settings, injector count and mount data equal those of a default controllerState_t.
TEST_F(SimProgramTest, directOptionsAloneChangeOnlyWhatTheyName) {
    simProgramOptions_t options;
    options.serial = "ÓRVEN-1";
    options.noDiagnostics = true;
    CSimProgram program(options);
    ASSERT_TRUE(program.start(error)) << error;
    const controllerState_t s = program.runner().model().state();
    EXPECT_EQ(s.serial, "\xD3RVEN-1");  // Windows-1250, as the controller holds it
    EXPECT_EQ(s.presenceWord, 0);
    const controllerState_t factory;
    EXPECT_EQ(s.settings, factory.settings);
    EXPECT_EQ(s.injCount, factory.injCount);
    EXPECT_EQ(s.mountData, factory.mountData);
}

// The link is a symlink to the device path while the simulator runs; the summary names both paths
// and counts the one default fault.
TEST_F(SimProgramTest, theLinkPointsToTheDeviceWhileServingAndGoesOnStop) {
    simProgramOptions_t options;
    options.linkPath = (dir.path() / "orven-port").string();
    options.faults.push_back({});  // some fault: the summary counts it
    CSimProgram program(options);
    ASSERT_TRUE(program.start(error)) << error;
    EXPECT_TRUE(program.runner().isRunning());
    EXPECT_EQ(fs::read_symlink(options.linkPath).string(), program.devicePath());
    const std::string summary = program.summary();
    EXPECT_NE(summary.find(program.devicePath()), std::string::npos);
    EXPECT_NE(summary.find(options.linkPath), std::string::npos);
    EXPECT_NE(summary.find("1 fault"), std::string::npos);

    program.stop();
    EXPECT_FALSE(program.runner().isRunning());
    // symlink_status checks the link itself, so a link left behind whose target has gone would
    // still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(options.linkPath)));
}

// A missing settings file fails before anything is served: the error names the file, the runner is
// not running and no link has been made.
TEST_F(SimProgramTest, aStartThatFailsServesNothingAndSaysWhy) {
    simProgramOptions_t missingFile;
    missingFile.settingsPath = (dir.path() / "none.ssf").string();
    missingFile.linkPath = (dir.path() / "orven-port").string();
    CSimProgram noFile(missingFile);
    EXPECT_FALSE(noFile.start(error));
    EXPECT_NE(error.find(missingFile.settingsPath), std::string::npos);
    EXPECT_FALSE(noFile.runner().isRunning());
    EXPECT_FALSE(fs::exists(fs::symlink_status(missingFile.linkPath)));

    simProgramOptions_t takenLink;
    // The link path is an existing settings file; start must refuse it, name the path and leave
    // the file in place as a regular file.
    takenLink.linkPath = settingsFile(carRecord());
    CSimProgram linkRefused(takenLink);
    error.clear();
    EXPECT_FALSE(linkRefused.start(error));
    EXPECT_NE(error.find(takenLink.linkPath), std::string::npos);
    EXPECT_FALSE(linkRefused.runner().isRunning());
    EXPECT_TRUE(fs::is_regular_file(takenLink.linkPath));
}

}  // namespace
