// orven-cli against a controller that misbehaves: the simulator's scripted faults, a full output,
// Ctrl-C in the middle of a write, devices that are no serial ports. Write sequences run
// in-process with shortened link timing; what needs a process of its own (signals, standard
// streams) runs the built program.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "cli/cliapp.h"
#include "cliprocess.h"
#include "jsoncheck.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

// Builds a fault that matches requests of one message type and, unless command is left as
// ANY_COMMAND, of one command only; answerType is what a wrongType fault answers with instead of
// the expected type.
fault_t faultOf(faultKind_t kind, uint8_t type, int command = ANY_COMMAND) {
    fault_t fault;
    fault.kind = kind;
    fault.requestType = type;
    fault.command = command;
    fault.answerType = MSG_TYPE_ERRORS;  // for wrongType
    return fault;
}

// ---- In-process, shortened timing -----------------------------------------------------------

class CliWrites : public ::testing::Test {
  protected:
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    // Runs the application inside the test process with empty input and captured streams, always
    // in English against the simulator's port; the shortened timing (60 ms total read time, 2 ms
    // retry pause and wait step) makes every unanswered request fail in a fraction of the normal
    // time.
    cliRun_t cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--lang", "en", "--port", sim.slavePath()});
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CCliApp app(in, out, err);
        linkTiming_t timing;
        timing.readTotalConstantMs = 60;
        timing.retryPauseMs = 2;
        timing.waitStepMs = 2;
        app.setTiming(timing);
        const int status = app.run(args);
        return {status, out.str(), err.str()};
    }

    // Counts the simulator's logged requests of one type, and of one command when command is
    // given; tests clear the log first so the count covers a single run.
    size_t requests(uint8_t type, int command = ANY_COMMAND) const {
        const auto entries = sim.log().entries();
        return static_cast<size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const loggedRequest_t& r) {
                return r.type == type && (command == ANY_COMMAND || r.command == command);
            }));
    }

    // A settings file of the simulator's record with one line changed.
    std::string fileWith(const std::string& line, const std::string& replacement) {
        // The base is the simulator's record as save writes it, so only the first occurrence of
        // line differs; a line that is missing fails the test through EXPECT_NE.
        const std::string file = (home.path() / "car.ssf").string();
        EXPECT_EQ(cli({"save", file}).status, 0);
        std::string content = slurp(file);
        const size_t at = content.find(line);
        EXPECT_NE(at, std::string::npos) << content;
        content.replace(at, line.size(), replacement);
        // Binary mode writes the bytes back unchanged, so the CRLF line ends that save produces
        // stay as they were.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // Folder in which fileWith writes car.ssf.
    CPrivateHome home;
    CSimRunner sim;
};

// With the switch to petrol unanswered, load, set and factory-reset must each exit with status 1
// before any setup, table or clear-errors request, print nothing on stdout, and leave both the
// settings and the setup table as they were captured.
TEST_F(CliWrites, aFailedSwitchToPetrolEndsEveryWriteCommandBeforeAnythingIsWritten) {
    const std::string file = fileWith("m_switchRPM\t1200", "m_switchRPM\t2000");
    const std::vector<std::vector<std::string>> commands = {
        {"load", file}, {"set", "m_engineSignalBehavior=2"}, {"factory-reset", "--yes"}};
    const controllerState_t before = sim.model().state();
    sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_WORK_GAS));
    for (const auto& args : commands) {
        // Cleared for every command so that requests() counts only the run that follows.
        sim.log().clear();
        const cliRun_t run = cli(args);
        EXPECT_EQ(run.status, 1) << args.front();
        EXPECT_TRUE(contains(run.err, "Can't switch to gasoline!")) << run.err;
        EXPECT_TRUE(contains(run.err, "Nothing was written to the controller")) << run.err;
        // The reset's own failure text must not appear, because the run is expected to end at the
        // failed switch.
        EXPECT_FALSE(contains(run.err, "Can't reset device!")) << run.err;
        EXPECT_EQ(requests(MSG_TYPE_SETUP), 0u) << args.front();
        EXPECT_EQ(requests(MSG_TYPE_TABLE), 0u) << args.front();
        EXPECT_EQ(requests(MSG_TYPE_COMMAND, CMD_CLEAR_ERRORS), 0u) << args.front();
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(sim.model().state().settings, before.settings);
    EXPECT_EQ(sim.model().state().setupTable, before.setupTable);
}

// Each way of spoiling the answer to the setup write must end with status 1, a warning that the
// controller's state is uncertain, and the command that shows the settings; the delay goes 41, 42
// … 45 across the five kinds.
TEST_F(CliWrites, aWriteWhoseAnswerIsSpoiledSaysTheStateIsUncertainAndHowToCheckIt) {
    const std::vector<faultKind_t> spoiled = {faultKind_t::corruptChecksum, faultKind_t::badHeader,
                                              faultKind_t::garbage, faultKind_t::shortFrame,
                                              faultKind_t::wrongType};
    int delay = 40;
    for (faultKind_t kind : spoiled) {
        sim.faults().clear();
        sim.faults().add(faultOf(kind, MSG_TYPE_SETUP));
        // A value the controller does not hold yet, whatever the previous case left.
        const cliRun_t run = cli({"set", "m_switchDelay=" + std::to_string(++delay)});
        EXPECT_EQ(run.status, 1) << static_cast<int>(kind);
        EXPECT_TRUE(contains(run.err, "The controller's state is uncertain")) << run.err;
        EXPECT_TRUE(contains(run.err, "orven-cli settings")) << run.err;
    }
    // Other writes name their own command.
    sim.faults().clear();
    // A spoiled answer to the mounting write must point to the command that reads the mounting
    // data, not to settings.
    sim.faults().add(faultOf(faultKind_t::corruptChecksum, MSG_TYPE_MOUNT_DATA));
    const cliRun_t mount = cli({"mount", "--set", "injsize=2.5"});
    EXPECT_EQ(mount.status, 1);
    EXPECT_TRUE(contains(mount.err, "orven-cli mount")) << mount.err;
}

// When the line hangs up at the first table request of a load, the message must name the port path
// followed by ": ", point to orven-cli settings, and contain no internal class or Windows API
// names.
TEST_F(CliWrites, aLineLostInTheMiddleOfALoadGivesTheCauseInOneLineAndTheUncertainState) {
    const std::string file = fileWith("m_switchRPM\t1200", "m_switchRPM\t2000");
    sim.faults().add(faultOf(faultKind_t::hangUp, MSG_TYPE_TABLE));
    const cliRun_t run = cli({"load", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(contains(run.err, "CSerialPort")) << run.err;
    EXPECT_FALSE(contains(run.err, "GetLastError")) << run.err;
    EXPECT_TRUE(contains(run.err, sim.slavePath() + ": ")) << run.err;
    EXPECT_TRUE(contains(run.err, "orven-cli settings")) << run.err;
}

// ---- The built program, the controller's own timing ---------------------------------------------

class CliProcessFaults : public ::testing::Test {
  protected:
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    // Only --port is prepended; the language comes from the LC_ALL that CCliProcess sets, and a
    // run still going after timeout is killed, which gives status 137.
    cliRun_t cli(std::vector<std::string> args, std::chrono::seconds timeout = 60s) {
        args.insert(args.begin(), {"--port", sim.slavePath()});
        return process.run(args, {}, timeout);
    }

    // dir is declared before process, so it is built first and dir.path() already exists when
    // process is initialised.
    CTempDir dir;
    CCliProcess process{dir.path()};
    CSimRunner sim;
};

// When the diag command is answered with status bits or a message of another type, the run must
// exit with 1, its JSON output must still parse as an empty array, and stderr must report 8
// skipped samples.
TEST_F(CliProcessFaults, diagEndsWhenTheControllerAnswersSamplesWithAnythingElse) {
    for (faultKind_t kind : {faultKind_t::statusBits, faultKind_t::wrongType}) {
        sim.faults().clear();
        sim.faults().add(faultOf(kind, MSG_TYPE_COMMAND, CMD_DIAG));
        const cliRun_t run = cli({"--json", "diag", "--count", "5"}, 30s);
        EXPECT_EQ(run.status, 1) << static_cast<int>(kind) << ": " << run.err;
        const auto samples = CJsonCheck::parse(run.out);
        ASSERT_TRUE(samples.has_value()) << run.out;
        EXPECT_TRUE(samples->elements.empty());
        EXPECT_TRUE(contains(run.err, "Samples skipped: 8")) << run.err;
    }
}

// With stdout bound to /dev/full every write fails with ENOSPC; both text and JSON output, and
// settings, must stop with status 1 and the system's own text for that error.
TEST_F(CliProcessFaults, aFullOutputEndsTheRunAtTheFirstFailedWrite) {
    process.outputPath = "/dev/full";
    const std::vector<std::vector<std::string>> commands = {
        {"diag", "--count", "0"}, {"--json", "diag", "--count", "0"}, {"settings"}};
    for (const auto& args : commands) {
        const cliRun_t run = cli(args, 30s);
        EXPECT_EQ(run.status, 1) << args.back() << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "Can't write the output: No space left on device"))
            << run.err;
    }
}

// A load is interrupted with SIGINT once its first table request is logged; the run must still
// finish the load, exit with 0 and say the change was completed, and the controller must hold the
// new value.
TEST_F(CliProcessFaults, ctrlCAfterTheFirstWriteFinishesTheLoadAndReportsItsOwnResult) {
    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(cli({"save", file}).status, 0);
    std::string content = slurp(file);
    const size_t at = content.find("m_switchRPM\t1200");
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of "m_switchRPM\t1200": 11 characters of key, one tab and four digits.
    content.replace(at, 16, "m_switchRPM\t2000");
    std::ofstream(file, std::ios::binary) << content;

    // The setup times answer late, so that Ctrl-C arrives once the settings have gone out.
    fault_t late = faultOf(faultKind_t::delay, MSG_TYPE_TABLE);
    late.first = 1;
    late.delayMs = 600;
    sim.faults().add(late);
    sim.log().clear();
    // start returns as soon as the child process is spawned, so the loop below can watch the
    // simulator's log while the load runs.
    const pid_t pid = process.start({"--port", sim.slavePath(), "load", file});
    ASSERT_GT(pid, 0);
    const auto switched = [&] {
        const auto entries = sim.log().entries();
        return std::any_of(entries.begin(), entries.end(),
                           [](const loggedRequest_t& r) { return r.type == MSG_TYPE_TABLE; });
    };
    // Polls every 5 ms, up to 2000 times, which is about 10 s before ASSERT_TRUE gives up.
    for (int i = 0; i < 2000 && !switched(); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(switched());
    ::kill(pid, SIGINT);
    // finish waits for the process to end and collects the streams it wrote to files.
    const cliRun_t run = process.finish(pid);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "the change was completed")) << run.err;
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 2400);  // period of 2000 rpm
}

// The two usage counters, 1330 and 46145, must appear in the JSON of settings, in the record that
// set gives back, and in the saved file as tab-separated lines ending in CRLF.
TEST_F(CliProcessFaults, settingsAndSaveCarryTheUsageCounters) {
    // The record as shown, and as a change gives it back.
    for (const auto& args : {std::vector<std::string>{"--json", "settings"},
                             std::vector<std::string>{"--json", "set", "m_switchDelay=44"}}) {
        const cliRun_t run = cli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto record = CJsonCheck::parse(run.out);
        ASSERT_TRUE(record.has_value()) << run.out;
        // args[1] is the subcommand, because args[0] is always "--json".
        EXPECT_EQ((*record)["m_devInfo.m_statistic.gas"].number, 1330) << args[1];
        EXPECT_EQ((*record)["m_devInfo.m_statistic.lpg"].number, 46145) << args[1];
    }

    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(cli({"save", file}).status, 0);
    const std::string content = slurp(file);
    EXPECT_TRUE(contains(content, "m_devInfo.m_statistic.gas\t1330\r\n")) << content;
    EXPECT_TRUE(contains(content, "m_devInfo.m_statistic.lpg\t46145\r\n")) << content;
}

// Each typed value is stored differently by the controller; stderr must give "key=typed: the
// controller holds X", and the JSON output must carry X.
TEST_F(CliProcessFaults, aValueStoredOtherwiseThanTypedIsSaidWithWhatTheControllerHolds) {
    struct rounding_t {
        const char* key;
        const char* typed;
        double stored;
    };
    const rounding_t cases[] = {{"m_switchRPM", "1300.7", 1301},
                                {"m_pressAverageCount", "0.05", 0.1},
                                {"m_mainCorr", "0.0001", 0},
                                {"m_maxTemprInside", "95", 94}};
    for (const rounding_t& c : cases) {
        const std::string item = std::string(c.key) + "=" + c.typed;
        const cliRun_t run = cli({"--json", "set", item});
        ASSERT_EQ(run.status, 0) << run.err;
        std::ostringstream stored;
        // Default stream formatting prints 1301 as "1301", 0.1 as "0.1" and 0 as "0", which is the
        // form the remark is expected to use.
        stored << c.stored;
        EXPECT_TRUE(contains(run.err, item + ": the controller holds " + stored.str())) << run.err;
        const auto record = CJsonCheck::parse(run.out);
        ASSERT_TRUE(record.has_value()) << run.out;
        EXPECT_DOUBLE_EQ((*record)[c.key].number, c.stored);
    }
    // A value the controller takes as it is brings no remark.
    const cliRun_t exact = cli({"set", "m_switchDelay=45"});
    ASSERT_EQ(exact.status, 0);
    EXPECT_TRUE(exact.err.empty()) << exact.err;
}

// What the tool shows is what it takes back: the longest tick time reads as 6.4 ms, and that
// value sets, saves and loads again.
TEST_F(CliProcessFaults, whatSettingsShowsSetsSavesAndLoadsAgain) {
    // 6.375 is shown as 6.4, and 6.4 must be accepted by set and must survive a save followed by a
    // load.
    ASSERT_EQ(cli({"set", "m_pwmOffset=6.375"}).status, 0);
    const cliRun_t shown = cli({"--json", "settings"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto record = CJsonCheck::parse(shown.out);
    ASSERT_TRUE(record.has_value()) << shown.out;
    EXPECT_DOUBLE_EQ((*record)["m_pwmOffset"].number, 6.4);
    const cliRun_t again = cli({"set", "m_pwmOffset=6.4"});
    EXPECT_EQ(again.status, 0) << again.err;
    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(cli({"save", file}).status, 0);
    const cliRun_t loaded = cli({"load", file});
    EXPECT_EQ(loaded.status, 0) << loaded.err;

    // A value that is no number never reaches the controller.
    std::string content = slurp(file);
    // The tab in the search keeps the match off longer keys that start with m_pwm, such as
    // m_pwmOffset.
    const size_t at = content.find("m_pwm\t");
    ASSERT_NE(at, std::string::npos);
    // The length up to the next CRLF replaces the whole value; for example "m_pwm\t12" becomes
    // "m_pwm\tabc" and the line end stays.
    content.replace(at, content.find("\r\n", at) - at, "m_pwm\tabc");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    const cliRun_t refused = cli({"load", file});
    // The load is refused with status 1, and the message must name the offending item as
    // key=value.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(contains(refused.err, "m_pwm=abc")) << refused.err;
}

// Commands that only read or switch, such as info, diag, errors and mode, must leave stderr empty;
// progress texts appear only with --verbose.
TEST_F(CliProcessFaults, onlyTheInformationAskedForGoesOut) {
    const std::vector<std::vector<std::string>> quiet = {
        {"info"}, {"diag", "--count", "1"}, {"errors"}, {"mode", "petrol"}};
    for (const auto& args : quiet) {
        const cliRun_t run = cli(args);
        EXPECT_EQ(run.status, 0) << args.front();
        EXPECT_TRUE(run.err.empty()) << args.front() << ": " << run.err;
    }
    // --verbose shows the progress of the long steps also when stderr is a file.
    const cliRun_t verbose = cli({"--verbose", "errors", "--clear"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_TRUE(contains(verbose.err, "Switching to gasoline...")) << verbose.err;

    // One value for scripts, refused before the controller when the key is not one of info's.
    const cliRun_t serial = cli({"info", "--field", "m_devInfo.m_serial"});
    EXPECT_EQ(serial.status, 0) << serial.err;
    EXPECT_EQ(serial.out, "SIM000001\n");
    const cliRun_t counter = cli({"--json", "info", "--field", "m_devInfo.m_statistic.lpg"});
    EXPECT_EQ(counter.out, "46145\n");
    sim.log().clear();
    // A key that info does not show is a usage error, status 2, and the log stays empty, so no
    // request reached the controller.
    EXPECT_EQ(cli({"info", "--field", "m_switchRPM"}).status, 2);
    EXPECT_EQ(sim.log().size(), 0u);
}

// Opening a path that is no serial port must exit with 3 and give the system's error text:
// /dev/null fails the terminal ioctl, a directory and a missing path fail at open.
TEST(CliDeviceErrors, aPathThatIsNoSerialPortIsNamedWithTheSystemsWordsForTheCause) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    const struct {
        std::string path;
        const char* cause;
    } cases[] = {{"/dev/null", "Inappropriate ioctl for device"},
                 {dir.path().string(), "Is a directory"},
                 {(dir.path() / "missing").string(), "No such file or directory"}};
    for (const auto& c : cases) {
        const cliRun_t run = process.run({"--port", c.path, "info"});
        EXPECT_EQ(run.status, 3);
        EXPECT_TRUE(contains(run.err, "Can't open port Rs232: " + c.path + ": " + c.cause))
            << run.err;
        EXPECT_FALSE(contains(run.err, "GetLastError")) << run.err;
    }
    // A settings file that is missing or incomplete says which.
    cliRun_t run = process.run({"--demo", "load", (dir.path() / "base.ssf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "base.ssf: the file does not exist")) << run.err;
    std::ofstream(dir.path() / "part.ssf", std::ios::binary) << "m_switchRPM\t1500\r\n";
    run = process.run({"--demo", "load", (dir.path() / "part.ssf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "part.ssf: missing line m_timeStamp")) << run.err;
}

// Without setProgress nothing is shown; immediate writes the text at once with the program prefix;
// delayed writes it only when a pumpMessages after PROGRESS_DELAY finds the wait still open.
TEST(CliProgress, waitTextsShowAtOnceWhenVerboseAfterADelayOnATerminalOtherwiseNever) {
    std::ostringstream err;
    CCliHooks hooks(err);
    hooks.showWait("Reading");
    hooks.pumpMessages();
    EXPECT_TRUE(err.str().empty());

    hooks.setProgress(progress_t::immediate);
    hooks.showWait("Switching");
    EXPECT_EQ(err.str(), "orven-cli: Switching\n");

    // Empties the captured stream so that the delayed case is checked on its own.
    err.str("");
    hooks.setProgress(progress_t::delayed);
    hooks.showWait("Resetting");
    // Closing before the delay has passed means the later pump has nothing to show.
    hooks.closeWait();
    std::this_thread::sleep_for(CCliHooks::PROGRESS_DELAY + 50ms);
    hooks.pumpMessages();
    EXPECT_TRUE(err.str().empty());  // the operation ended in time
    hooks.showWait("Resetting");
    std::this_thread::sleep_for(CCliHooks::PROGRESS_DELAY + 50ms);
    hooks.pumpMessages();
    // A second pump must not repeat the line: the expected text holds it exactly once.
    hooks.pumpMessages();
    EXPECT_EQ(err.str(), "orven-cli: Resetting\n");
}

}  // namespace
