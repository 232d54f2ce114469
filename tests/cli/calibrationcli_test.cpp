// orven-cli autocal and drive-map as a mechanic runs them, against the simulated controller on a
// pseudo-terminal whose engine has a known injector mismatch.
#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>

#include "cli/commandline.h"
#include "cliprocess.h"
#include "jsoncheck.h"
#include "sim/enginemodel.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

// Builds a warm engine whose injectors differ only by a fixed offset in milliseconds. The per-band
// part of the mismatch is set by filledBands(0), so a calibration should recover offsetMs and find
// no band error.
engineConfig_t engineWith(enginePattern_t pattern, double offsetMs) {
    engineConfig_t engine;
    engine.pattern = pattern;
    engine.warm = true;
    engine.mismatch.offsetMs = offsetMs;
    engine.mismatch.bandPercent = injectorMismatch_t::filledBands(0);
    return engine;
}

class CalibrationCli : public ::testing::Test {
  protected:
    void startSim(const engineConfig_t& engine) {
        // The sample source is installed before start(), so the runner feeds this engine's model
        // from its first sample.
        sim.model().setSampleSource(std::make_unique<CEngineModel>(engine));
        sim.start();
    }
    void TearDown() override { sim.stop(); }

    // The global option goes in front of the command, so every run talks to the simulator's
    // pseudo-terminal rather than a real port.
    std::vector<std::string> withPort(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--port", sim.slavePath()});
        return args;
    }

    // A parse failure is recorded as a non-fatal failure that shows both streams. A default node
    // is returned so the test still reaches its other checks.
    static jsonNode_t json(const cliRun_t& run) {
        const auto parsed = CJsonCheck::parse(run.out);
        EXPECT_TRUE(parsed.has_value()) << "not JSON: " << run.out << run.err;
        return parsed.value_or(jsonNode_t{});
    }

    // Scans the simulator's request log. A negative command, the default, matches any request of
    // that type, so sent(MSG_TYPE_SETUP) is true for any setup request.
    bool sent(uint8_t type, int command = -1) const {
        for (const loggedRequest_t& r : sim.log().entries()) {
            if (r.type == type && (command < 0 || r.command == command)) {
                return true;
            }
        }
        return false;
    }

    // The controller's fuel selection as the model holds it, read after the program has exited.
    uint8_t selection() const { return sim.model().state().selection; }

    // Starts the program and interrupts it once its error stream shows text.
    cliRun_t interruptWhen(const std::vector<std::string>& args, const std::string& text) {
        // start() returns without waiting, so the test can watch the program's error stream while
        // it runs.
        const pid_t pid = process.start(withPort(args));
        EXPECT_GT(pid, 0);
        // The program's error stream goes to this file, not a terminal, which is why progress
        // shows up here as plain lines.
        const std::filesystem::path err = process.home() / "stderr.txt";
        // Polls at most 3000 times at 10 ms, about 30 s. If the text never appears the loop ends
        // anyway and SIGINT is still sent, so a stuck run fails its status check instead of
        // hanging the test.
        for (int i = 0; i < 3000; ++i) {
            // The file is reopened on every pass so that text appended since the last read is
            // seen.
            std::ifstream in(err);
            const std::string shown((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            if (shown.find(text) != std::string::npos) {
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        ::kill(pid, SIGINT);
        // Waits for the interrupted process and collects its exit status and both streams. The
        // tests expect 130 after SIGINT.
        return process.finish(pid);
    }

    // Members are built in declaration order, and process is constructed from dir.path(), so dir
    // has to stay declared before it.
    CTempDir dir;
    CCliProcess process{dir.path()};
    CSimRunner sim;
};

}  // namespace

TEST_F(CalibrationCli, autocalFindsTheMainCorrectionAndLeavesAutomaticMode) {
    // 2.35 ms is not a whole step of the stored correction (2.35 / 0.025 = 94 steps), so the
    // result also shows the rounding.
    startSim(engineWith(enginePattern_t::idle, 2.35));
    // --yes answers the confirmation question, so the run never waits on the input.
    const cliRun_t run = process.run(withPort({"--json", "--verbose", "autocal", "--yes"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const jsonNode_t result = json(run);
    ASSERT_NE(result.find("main_correction_ms"), nullptr);
    const double correction = result.find("main_correction_ms")->number;
    // The tolerance is one 0.025 ms step of the stored correction, plus 1e-9 for floating point.
    EXPECT_NEAR(correction, 2.35, 0.025 + 1e-9);
    // The controller keeps the correction in settings[5] in 0.025 ms units, so 94 there reads as
    // 2.35 ms and must equal what the program reported.
    EXPECT_NEAR(sim.model().state().settings[5] * 0.025, correction, 1e-9);
    ASSERT_NE(result.find("cycles"), nullptr);
    EXPECT_EQ(result.find("cycles")->elements.size(), 3u);
    // After finishing, autocal must leave the controller in automatic fuel selection.
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    // Asked for: progress in plain lines (the error stream is a file), the question and every
    // cycle.
    EXPECT_NE(run.err.find("Progress: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Set stable RPM"), std::string::npos);
    EXPECT_NE(run.err.find("Cycle 3: "), std::string::npos);
}

TEST_F(CalibrationCli, autocalRefusesEmptyMountingDataAndAnUnansweredQuestion) {
    startSim(engineWith(enginePattern_t::idle, 2.35));
    // All-zero mounting data counts as empty. The run must stop with usage status 2 and point to
    // mount --set.
    sim.model().update([](controllerState_t& s) { s.mountData.fill(0); });
    cliRun_t run = process.run(withPort({"autocal", "--yes"}));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("mount --set"), std::string::npos);

    // A single non-zero byte is enough to pass the mounting-data check, so the second run gets as
    // far as the confirmation question.
    sim.model().update([](controllerState_t& s) { s.mountData[0] = 1; });
    run = process.run(withPort({"autocal"}), "");  // no --yes and nobody at the input
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("--yes"), std::string::npos);
    // The unanswered question stops the run before it switches to petrol or writes any settings.
    EXPECT_FALSE(sent(MSG_TYPE_COMMAND, CMD_WORK_GAS));
    EXPECT_FALSE(sent(MSG_TYPE_SETUP));
}

TEST_F(CalibrationCli, ctrlCStopsAutocalInAutomaticModeAndSaysWhichCorrectionHolds) {
    startSim(engineWith(enginePattern_t::idle, 2.35));
    // The interrupt comes once the first progress line has appeared, that is, during the
    // calibration itself.
    const cliRun_t run = interruptWhen({"--verbose", "autocal", "--yes"}, "Progress: ");
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    EXPECT_NE(run.err.find("Main correction in force in the controller: "), std::string::npos)
        << run.err;
    // An interrupted calibration prints no result on the standard output.
    EXPECT_TRUE(run.out.empty());
}

TEST_F(CalibrationCli, driveMapGathersBothFuelsAndWritesOnlyWhenAsked) {
    // At idle both fuels see the same load however the machine paces the run, so a right
    // main correction must leave every band near zero.
    startSim(engineWith(enginePattern_t::idle, 2.0));
    // 80 steps × 0.025 ms = 2.0 ms, which matches the engine's offset, so the drive map should
    // find only small band corrections.
    sim.model().update([](controllerState_t& s) { s.settings[5] = 80; });  // 2.0 ms, right
    cliRun_t run = process.run(withPort({"--json", "--verbose", "drive-map", "--seconds", "1"}));
    ASSERT_EQ(run.status, 0) << run.err;
    jsonNode_t result = json(run);
    ASSERT_NE(result.find("bands"), nullptr);
    EXPECT_EQ(result.find("bands")->elements.size(), 20u);
    EXPECT_GT(result.find("petrol_values")->number, 0);
    EXPECT_GT(result.find("lpg_values")->number, 0);
    // Without --write the map is only reported: no table request reaches the controller.
    EXPECT_FALSE(result.find("written")->boolean);
    EXPECT_FALSE(sent(MSG_TYPE_TABLE));
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    EXPECT_NE(run.err.find("Driving on petrol"), std::string::npos);
    EXPECT_NE(run.err.find("Driving on LPG"), std::string::npos);
    // Each count says what it counts.
    EXPECT_NE(run.err.find(" s, petrol values "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(", LPG values "), std::string::npos) << run.err;

    // The same map again, now with --write, so the bands reach the setup table.
    run = process.run(withPort({"--json", "drive-map", "--seconds", "1", "--write"}));
    ASSERT_EQ(run.status, 0) << run.err;
    result = json(run);
    EXPECT_TRUE(result.find("written")->boolean);
    const controllerState_t state = sim.model().state();
    const auto& bands = result.find("bands")->elements;
    for (size_t j = 0; j < bands.size(); ++j) {
        // No band error in this engine: every written correction is small.
        const double entry = bands[j].find("table")->number;
        // The table keeps a correction as 100 plus the band entry, so an entry of -1 is stored as
        // 99.
        EXPECT_EQ(state.setupTable[j], 100 + entry) << j;
        EXPECT_LE(std::fabs(entry), 2) << j;
    }
}

TEST_F(CalibrationCli, ctrlCEndsDriveMapInAutomaticModeWithNothingWritten) {
    startSim(engineWith(enginePattern_t::driving, 2.0));
    // The driving pattern and 30 s leave time to interrupt. The signal comes as soon as the petrol
    // phase is reported, so --write never gets its chance.
    const cliRun_t run =
        interruptWhen({"--verbose", "drive-map", "--seconds", "30", "--write"}, "petrol");
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_EQ(selection(), controllerState_t::SELECT_AUTO);
    EXPECT_FALSE(sent(MSG_TYPE_TABLE));
}

TEST_F(CalibrationCli, withoutATerminalOrVerboseTheErrorStreamHoldsNoProgress) {
    startSim(engineWith(enginePattern_t::idle, 2.0));
    // A correct main correction keeps the drive-map run short and error-free, so both commands
    // should exit with status 0.
    sim.model().update([](controllerState_t& s) { s.settings[5] = 80; });
    const std::vector<std::vector<std::string>> commands = {{"autocal", "--yes"},
                                                            {"drive-map", "--seconds", "1"}};
    for (const auto& args : commands) {
        const cliRun_t run = process.run(withPort(args));
        ASSERT_EQ(run.status, 0) << args[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("Progress: "), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Cycle "), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Driving on"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Pressure"), std::string::npos) << run.err;
        // Quiet runs still print their result on the standard output.
        EXPECT_FALSE(run.out.empty());
    }
}

TEST_F(CalibrationCli, aLineLostDuringAutocalIsSaidWithoutInternalTexts) {
    startSim(engineWith(enginePattern_t::idle, 2.35));
    // The simulator hangs up the line when the setup request arrives, so the calibration loses its
    // line part-way.
    fault_t hangUp;
    hangUp.kind = faultKind_t::hangUp;
    hangUp.requestType = MSG_TYPE_SETUP;
    sim.faults().add(hangUp);
    // --lang en fixes the language of the message checked below.
    const cliRun_t run = process.run(withPort({"--lang", "en", "autocal", "--yes"}));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Autosetup procedure error"), std::string::npos) << run.err;
    // Neither "::" nor "-C" may appear: the test treats these as marks of internal texts leaking
    // into the user's message.
    EXPECT_EQ(run.err.find("::"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("-C"), std::string::npos) << run.err;
}

TEST(CalibrationCommandLine, secondsAreRequiredAndOptionsBelongToTheirCommand) {
    struct row_t {
        std::vector<std::string> args;
        bool ok;
    };
    // autocal takes --yes but not --write, and drive-map the reverse. drive-map without --seconds
    // is refused, 0 and 3601 are rejected while 60 is accepted, and the --seconds=60 form is
    // accepted too.
    const row_t rows[] = {
        {{"autocal"}, true},
        {{"autocal", "--yes"}, true},
        {{"autocal", "--write"}, false},
        {{"autocal", "extra"}, false},
        {{"drive-map"}, false},
        {{"drive-map", "--seconds", "0"}, false},
        {{"drive-map", "--seconds", "3601"}, false},
        {{"drive-map", "--seconds=60", "--write"}, true},
        {{"drive-map", "--seconds", "60", "--yes"}, false},
    };
    for (const row_t& row : rows) {
        const parseResult_t parsed = CCommandLine::parse(row.args);
        // The command name and argument count identify the failing row.
        EXPECT_EQ(parsed.ok, row.ok) << row.args[0] << " " << row.args.size();
    }
    // Beyond acceptance, a parsed drive-map carries its command, its seconds and its write flag in
    // the request.
    const parseResult_t parsed = CCommandLine::parse({"drive-map", "--seconds", "60", "--write"});
    EXPECT_EQ(parsed.request.command, cliCommand_t::driveMap);
    EXPECT_EQ(parsed.request.seconds, 60u);
    EXPECT_TRUE(parsed.request.write);
}
