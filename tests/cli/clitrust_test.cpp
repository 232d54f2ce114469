// orven-cli changes only what the mechanic asked for and says precisely what it did: a load that
// changes nothing sends nothing, coded settings take only their list's values, the mounting data
// keep what the controller holds, a failed read is no side of a comparison, and every failure
// says what went out before it. The simulator's state and its scripted faults are the fixture.
// What needs a terminal or a signal runs the built program on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "cli/cliapp.h"
#include "cliprocess.h"
#include "data/settingsdiff.h"
#include "sim/enginemodel.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

// The simulator's serial, used below as the name of the per-controller entry in the history
// folder.
const char* const SERIAL = "SIM000001";

// Matches requests of one type, and of one command when command is not ANY_COMMAND. Fields such as
// every, first and delayMs keep their defaults unless the caller sets them afterwards.
fault_t faultOf(faultKind_t kind, uint8_t type, int command = ANY_COMMAND) {
    fault_t fault;
    fault.kind = kind;
    fault.requestType = type;
    fault.command = command;
    return fault;
}

// "dd/mm/yyyy" of today plus days.
std::string dayFromToday(int days) {
    // days is widened to time_t before multiplying, so large offsets do not overflow int. For
    // example, days = 1 adds 86400 seconds, and the local date of that moment is tomorrow.
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    ::localtime_r(&when, &local);
    // "dd/mm/yyyy" needs 10 characters and a terminating zero, so 16 leaves room to spare.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

// Makes a warm engine running the given pattern. The injector mismatch is set to a fixed offset
// with all bands filled from 0.
engineConfig_t warmEngine(enginePattern_t pattern) {
    engineConfig_t engine;
    engine.pattern = pattern;
    engine.warm = true;
    engine.mismatch.offsetMs = 2.0;
    engine.mismatch.bandPercent = injectorMismatch_t::filledBands(0);
    return engine;
}

// ---- In-process, shortened timing -----------------------------------------------------------

class CliTrust : public ::testing::Test {
  protected:
    // The sample source is replaced before start, so every diagnostic sample the CLI reads during
    // a calibration comes from this warm idle engine model.
    void SetUp() override {
        sim.model().setSampleSource(
            std::make_unique<CEngineModel>(warmEngine(enginePattern_t::idle)));
        sim.start();
    }
    void TearDown() override { sim.stop(); }

    // readTimeoutMs: the calibrations read samples for seconds; on a busy machine a shortened
    // read time-out would lose one, which rightly ends a drive-map.
    cliRun_t cli(std::vector<std::string> args, const std::string& input = {},
                 int readTimeoutMs = 60) {
        // English is forced so the tests can match the exact messages. input becomes the program's
        // standard input, for prompts such as the access code.
        args.insert(args.begin(), {"--lang", "en", "--port", sim.slavePath()});
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        // The app runs in this process with string streams. Its link timing is shortened to a 2 ms
        // retry pause and a 2 ms wait step, which keeps the many runs quick.
        CCliApp app(in, out, err);
        linkTiming_t timing;
        timing.readTotalConstantMs = readTimeoutMs;
        timing.retryPauseMs = 2;
        timing.waitStepMs = 2;
        app.setTiming(timing);
        const int status = app.run(args);
        return {status, out.str(), err.str()};
    }

    // A snapshot of the log is counted, so requests logged after the call are not included.
    size_t requests(uint8_t type, int command = ANY_COMMAND) const {
        const auto entries = sim.log().entries();
        return static_cast<size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const loggedRequest_t& r) {
                return r.type == type && (command == ANY_COMMAND || r.command == command);
            }));
    }
    // Requests that change what the controller stores or its mode.
    size_t changingRequests() const {
        // Command requests count only for CMD_WORK_GAS and CMD_CLEAR_ERRORS. Reads, which are also
        // commands, do not add to the total.
        return requests(MSG_TYPE_SETUP) + requests(MSG_TYPE_TABLE) + requests(MSG_TYPE_MOUNT_DATA) +
               requests(MSG_TYPE_COMMAND, CMD_WORK_GAS) +
               requests(MSG_TYPE_COMMAND, CMD_CLEAR_ERRORS);
    }

    // The controller's record saved to a file, with one line changed when asked.
    std::string savedFile(const std::string& line = {}, const std::string& replacement = {}) {
        // The file is saved from the controller first, and then only the first occurrence of line
        // is replaced. With no line given, it is the controller's record unchanged.
        const std::string file = (home.path() / "car.ssf").string();
        EXPECT_EQ(cli({"save", file}).status, 0);
        if (!line.empty()) {
            std::string content = slurp(file);
            const size_t at = content.find(line);
            EXPECT_NE(at, std::string::npos) << content;
            content.replace(at, line.size(), replacement);
            // The file is written back in binary mode so its line endings stay exactly as saved.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        }
        return file;
    }

    // This is the workshop name as a new CLPGDevice reports it. The tests below expect it to stay
    // empty until a run is given service=.
    std::string rememberedService() const { return CLPGDevice().getMountServiceName(); }

    CPrivateHome home;
    CSimRunner sim;
};

// After the save, the log is cleared so that only the load's own requests are counted. Loading the
// unchanged file must report no differences and leave the preset error memory as it was.
TEST_F(CliTrust, loadingWhatTheControllerHoldsSendsNothingAndKeepsTheErrorMemory) {
    sim.model().update([](controllerState_t& s) { s.errors = {0x01, 0x02, 0, 0}; });
    const std::string file = savedFile();
    sim.log().clear();
    const cliRun_t run = cli({"load", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "No differences.")) << run.err;
    EXPECT_TRUE(contains(run.err, "Nothing was written to the controller")) << run.err;
    EXPECT_EQ(changingRequests(), 0u);
    EXPECT_EQ(sim.model().state().errors, (std::array<uint8_t, ERRORS_LENGTH>{0x01, 0x02, 0, 0}));
    EXPECT_TRUE(contains(run.out, "m_switchRPM")) << run.out;  // what the controller holds

    // A bit that no row shows is a difference all the same: that file is written.
    const std::string bits = savedFile("m_behaviorFlags\t7", "m_behaviorFlags\t15");
    const cliRun_t written = cli({"load", bits});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(contains(written.err, "m_behaviorFlags: 7 -> 15")) << written.err;
    // The byte shows the file's 15, so the load was written even though only a flag bit differed.
    EXPECT_EQ(sim.model().state().settings[18], 15) << "behaviour flags byte";
}

// compare reports only the rows it shows, while loadChanges sees every bit of the controller's
// form. A value the form rounds away, such as 0.81 here, is no change. The two hidden fields are
// reported by loadChanges alone, in the order the form holds them.
TEST(SettingsDiffLoad, theNothingDiffersRuleSeesEveryBitOfTheControllersForm) {
    const settings_t held;
    settings_t file = held;
    file.m_pressAverageCount = 0.81;  // the controller's form rounds it away
    EXPECT_TRUE(CSettingsDiff::loadChanges(held, file).empty());
    file.m_engineSignalBehavior = 8;
    file.m_behaviorFlags = held.m_behaviorFlags | 0x40;
    EXPECT_TRUE(CSettingsDiff::compare(held, file).empty());
    const auto changes = CSettingsDiff::loadChanges(held, file);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].field, "m_engineSignalBehavior");
    EXPECT_EQ(changes[1].field, "m_behaviorFlags");
}

TEST_F(CliTrust, theRememberedWorkshopIsOnlyOneTypedHere) {
    // The simulator holds another workshop's name: a change of the engine does not adopt it.
    cliRun_t run = cli({"mount", "--set", "engine=1400"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(rememberedService(), "");

    // So the next cleared controller gets no name it was never given.
    ASSERT_EQ(cli({"mount", "--clear", "--code", "-"}, "moKel\n").status, 0);
    sim.log().clear();
    // With the data cleared and no service= given, the set is refused with status 2 before any
    // mount data are sent.
    run = cli({"mount", "--set", "injsize=2.0", "engine=1598"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(requests(MSG_TYPE_MOUNT_DATA), 0u);

    run = cli({"mount", "--set", "service=Our Workshop", "injsize=2.0", "engine=1598"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(rememberedService(), "Our Workshop");
}

// Rows marked cleared first clear the mount data, so their fields are empty and may be filled. The
// rows run in order on one simulator, so a successful row leaves its values for the next.
TEST_F(CliTrust, mountSetFillsOnlyEmptyFieldsAndRefusesADateAfterToday) {
    struct row_t {
        bool cleared;
        std::vector<std::string> items;
        int status;
    };
    const std::string today = dayFromToday(0);
    const row_t rows[] = {
        {false, {"date=01/01/2020"}, 2},                 // the controller holds 14/06/2019
        {false, {"date=" + dayFromToday(1)}, 2},         // tomorrow
        {false, {"date=14/06/2019", "engine=1600"}, 0},  // the held date itself changes nothing
        {true, {"date=" + dayFromToday(1), "service=W", "injsize=2", "engine=1598"}, 2},
        {true, {"date=31/12/2099", "service=W", "injsize=2", "engine=1598"}, 2},
        {true, {"date=" + today, "service=W", "injsize=2", "engine=1598"}, 0},
    };
    for (const row_t& row : rows) {
        if (row.cleared) {
            ASSERT_EQ(cli({"mount", "--clear", "--code", "-"}, "moKel\n").status, 0);
        }
        sim.log().clear();
        std::vector<std::string> args = {"mount", "--set"};
        args.insert(args.end(), row.items.begin(), row.items.end());
        const cliRun_t run = cli(args);
        // The first item of the row labels a failure.
        EXPECT_EQ(run.status, row.status) << row.items[0] << ": " << run.err;
        if (row.status != 0) {
            EXPECT_EQ(requests(MSG_TYPE_MOUNT_DATA), 0u) << row.items[0];
        }
    }
    // After the last row the controller holds today's date, so an earlier date is refused again,
    // and mount shows today.
    EXPECT_EQ(cli({"mount", "--set", "date=01/01/2020"}).status, 2);
    const cliRun_t shown = cli({"mount"});
    EXPECT_TRUE(contains(shown.out, today)) << shown.out;
}

TEST_F(CliTrust, aCodedSettingTakesOnlyItsListsValuesAndAWriteNamesWhatElseItChanged) {
    struct row_t {
        const char* item;
        const char* list;
    };
    const row_t refused[] = {
        {"m_lambdaType=77", "1 (0 - 1 Volt), 4 (0.8 - 1.6 Volt), 2 (0 - 5 Volt), 3 (5 - 0 Volt)"},
        {"m_injectorType=200", "1 (VALTEK 3 OHM), 4 (MATRIX), 9 (VALTEK 1 OHM)"},
        {"m_injectorType=3", "9 (VALTEK 1 OHM)"},
        {"m_rpmDivider=8", "7 (1 coil per 8 cylinders)"},
        {"m_rpmDivider=0", "1 (1 coil per cylinder)"},
    };
    // A log size of 0 means the value was refused before any request, not even a read. The error
    // must list the field's allowed values with their meanings.
    for (const row_t& row : refused) {
        sim.log().clear();
        const cliRun_t run = cli({"set", row.item});
        EXPECT_EQ(run.status, 2) << row.item;
        EXPECT_TRUE(contains(run.err, "Not one of the list's values")) << run.err;
        EXPECT_TRUE(contains(run.err, row.list)) << run.err;
        EXPECT_EQ(sim.log().size(), 0u) << row.item;
    }
    const cliRun_t help = cli({"set", "--help"});
    EXPECT_TRUE(contains(help.out, "4 (0.8 - 1.6 Volt)")) << help.out;
    EXPECT_TRUE(contains(help.out, "9 (VALTEK 1 OHM)")) << help.out;

    // The injector type brings its defaults: each one is said.
    const cliRun_t run = cli({"set", "m_injectorType=9"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"m_pwmOffset: 4 -> 3 (also changed by this write)",
                             "m_pwm: 50 -> 35 (also changed by this write)",
                             "m_injectorWarmingImpulse: 1.8 -> 1 (also changed by this write)"}) {
        EXPECT_TRUE(contains(run.err, line)) << run.err;
    }
    // Named in the same command, a field is no side effect.
    const cliRun_t named = cli({"set", "m_injectorType=1", "m_pwm=40"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_FALSE(contains(named.err, "m_pwm:")) << named.err;
    EXPECT_TRUE(contains(named.err, "m_pwmOffset: 3 -> 4")) << named.err;
}

// Each row breaks a different step of a write and expects exit status 1, a message naming what
// went out before the break, and the "may hold the new values" warning only where a write may have
// landed.
TEST_F(CliTrust, eachStepOfAFailedWriteIsSaidAsItWent) {
    const std::string file = savedFile("m_switchRPM\t1200", "m_switchRPM\t2000");
    struct row_t {
        const char* name;
        std::vector<fault_t> faults;
        std::vector<std::string> args;
        const char* said;
        bool uncertain;
    };
    fault_t mountReadAgain = faultOf(faultKind_t::hangUp, MSG_TYPE_COMMAND, CMD_MOUNT_DATA);
    mountReadAgain.every = 2;  // the first read is the connection's, the second the snapshot's
    const row_t rows[] = {
        {"reset unanswered",
         {faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_CLEAR_ERRORS)},
         {"load", file},
         "Settings and setup times written; the reset failed",
         false},
        {"setup times spoiled",
         {faultOf(faultKind_t::corruptChecksum, MSG_TYPE_TABLE)},
         {"load", file},
         "Settings written; the setup times write failed",
         true},
        {"hang-up at the petrol switch",
         {faultOf(faultKind_t::hangUp, MSG_TYPE_COMMAND, CMD_WORK_GAS)},
         {"load", file},
         "Nothing was written to the controller",
         false},
        {"link lost before the first write",
         {mountReadAgain},
         {"set", "m_switchDelay=44"},
         "Nothing was written to the controller",
         false},
    };
    for (const row_t& row : rows) {
        // Each row has its own simulator, so neither its faults nor a partly written state carry
        // over to the next row.
        CSimRunner own;
        own.start();
        for (const fault_t& fault : row.faults) {
            own.faults().add(fault);
        }
        std::vector<std::string> args = {"--lang", "en", "--port", own.slavePath()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CCliApp app(in, out, err);
        linkTiming_t timing;
        timing.readTotalConstantMs = 60;
        timing.retryPauseMs = 2;
        timing.waitStepMs = 2;
        app.setTiming(timing);
        EXPECT_EQ(app.run(args), 1) << row.name;
        EXPECT_TRUE(contains(err.str(), row.said)) << row.name << ": " << err.str();
        EXPECT_EQ(contains(err.str(), "may hold the new values"), row.uncertain)
            << row.name << ": " << err.str();
        own.stop();
    }
}

// The set creates a history entry to restore. The fault then makes the switch to petrol go
// unanswered, so the restore fails before its first settings write and the byte keeps the 2 the
// set wrote.
TEST_F(CliTrust, aRestoreThatFailsBeforeItsFirstWriteSaysNothingWasWritten) {
    // A change of the petrol injection type is written on petrol: so is its restore.
    ASSERT_EQ(cli({"set", "m_engineSignalBehavior=2"}).status, 0);
    const cliRun_t listed = cli({"--json", "history"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The first id is cut out of the JSON by hand: the text after `"id": "` up to the next quote,
    // so `"id": "x7"` gives x7.
    const std::string key = "\"id\": \"";
    const size_t start = listed.out.find(key);
    ASSERT_NE(start, std::string::npos) << listed.out;
    const size_t from = start + key.size();
    const std::string id = listed.out.substr(from, listed.out.find('"', from) - from);
    sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_WORK_GAS));
    sim.log().clear();
    const cliRun_t run = cli({"history", "--restore", id, "--yes"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "Nothing was written to the controller")) << run.err;
    EXPECT_FALSE(contains(run.err, "uncertain")) << run.err;
    EXPECT_EQ(requests(MSG_TYPE_SETUP), 0u);
    EXPECT_EQ(sim.model().state().settings[17], 2);
}

TEST_F(CliTrust, aSnapshotThatCannotBeStoredNamesItsCauseAndNothingIsUncertain) {
    // A plain file is put where this controller's history folder should be. Each of the three
    // commands must then fail while storing its snapshot, name that path, and send none of its
    // writes.
    const std::filesystem::path folder = home.path() / "data" / "ORVEN" / "History";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / SERIAL) << "a file where the folder should be";
    const std::vector<std::vector<std::string>> commands = {
        {"set", "m_switchDelay=44"},
        {"mount", "--set", "engine=1600"},
        {"level-sensor", "255", "253", "249", "241"}};
    for (const auto& args : commands) {
        sim.log().clear();
        const cliRun_t run = cli(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_TRUE(contains(run.err, (folder / SERIAL).string() + ": Not a directory")) << run.err;
        EXPECT_TRUE(contains(run.err, "Nothing was written to the controller")) << run.err;
        EXPECT_FALSE(contains(run.err, "uncertain")) << run.err;
        EXPECT_EQ(requests(MSG_TYPE_SETUP) + requests(MSG_TYPE_MOUNT_DATA) +
                      requests(MSG_TYPE_FUEL_SENSOR),
                  0u)
            << args[0];
    }
}

TEST_F(CliTrust, aComparisonNeedsBothSidesRead) {
    const std::string file = savedFile("m_switchRPM\t1200", "m_switchRPM\t2000");
    // The setup-table read goes unanswered, so the controller's side of each comparison is
    // missing. Each command must end with status 3, print nothing on stdout and send nothing that
    // changes the controller.
    sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_SETUP_TABLE));
    for (const auto& args :
         {std::vector<std::string>{"diff", file}, std::vector<std::string>{"history"},
          std::vector<std::string>{"load", file, "--yes"}}) {
        sim.log().clear();
        const cliRun_t run = cli(args);
        EXPECT_EQ(run.status, 3) << args[0] << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "Can't read device settings!")) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(changingRequests(), 0u) << args[0];
    }
}

// ---- The calibrations, in-process ---------------------------------------------------------

// The controller's own read time-out.
constexpr int REAL_READ_MS = 700;

TEST_F(CliTrust, aCalibrationWhoseWriteIsSpoiledSaysTheStateIsUncertain) {
    // The drive-map's table write arrives with a bad checksum, and then the autocal's setup write
    // does. Both must report an uncertain state and point to the command that shows the settings.
    sim.faults().add(faultOf(faultKind_t::corruptChecksum, MSG_TYPE_TABLE));
    cliRun_t run = cli({"drive-map", "--seconds", "1", "--write"}, {}, REAL_READ_MS);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "The controller's state is uncertain")) << run.err;
    EXPECT_TRUE(contains(run.err, "orven-cli settings")) << run.err;

    sim.faults().clear();
    sim.faults().add(faultOf(faultKind_t::corruptChecksum, MSG_TYPE_SETUP));
    run = cli({"autocal", "--yes"}, {}, REAL_READ_MS);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "The controller's state is uncertain")) << run.err;
    EXPECT_TRUE(contains(run.err, "orven-cli settings")) << run.err;
}

TEST_F(CliTrust, aCalibrationThatCannotSetTheControllerBackFailsAndSaysTheFuel) {
    // The calibrations run, but the final switch back to automatic mode is never answered. The
    // result is still printed on stdout, and the controller stays on petrol.
    sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_WORK_AUTO));
    for (const auto& args : {std::vector<std::string>{"autocal", "--yes"},
                             std::vector<std::string>{"drive-map", "--seconds", "1", "--write"}}) {
        const cliRun_t run = cli(args, {}, REAL_READ_MS);
        EXPECT_EQ(run.status, 1) << args[0] << ": " << run.err;
        EXPECT_TRUE(contains(run.err,
                             "The controller could not be set back to automatic mode. "
                             "The car stays on petrol."))
            << run.err;
        EXPECT_FALSE(run.out.empty()) << args[0];  // the result itself stands
        EXPECT_EQ(sim.model().state().selection, controllerState_t::SELECT_PETROL);
    }
}

TEST_F(CliTrust, driveMapStopsAtTheFirstLostSample) {
    // Every 25th diagnostic request goes unanswered. With the fixture's 60 ms read time-out, the
    // drive-map must stop at that sample well before its 20 seconds, with no table write and no
    // result.
    fault_t lost = faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, CMD_DIAG);
    lost.every = 25;
    sim.faults().add(lost);
    const auto start = std::chrono::steady_clock::now();
    const cliRun_t run = cli({"drive-map", "--seconds", "20", "--write"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "No connection. The car may be left on petrol.")) << run.err;
    EXPECT_LT(took, 20s);  // not the 40 s of the whole drive
    EXPECT_EQ(requests(MSG_TYPE_TABLE), 0u);
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// ---- The built program on a terminal --------------------------------------------------------

// orven-cli with a pseudo-terminal as its input, as a mechanic runs it; its output streams go to
// files.
class CTerminalRun {
  public:
    // If opening the master or unlocking the slave fails, the slave path stays empty and the
    // descriptors stay -1.
    explicit CTerminalRun(const std::filesystem::path& home) : m_home(home) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            m_slavePath = ::ptsname(m_master);
            // Held open so that the terminal's settings can be read after the program ends.
            m_slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY);
        }
        // The folders the child's XDG variables point to are created here, so it finds them
        // existing.
        std::filesystem::create_directories(m_home / "config");
        std::filesystem::create_directories(m_home / "data");
    }
    // A child still running is killed and reaped, so no process outlives the test.
    ~CTerminalRun() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_slave);
        ::close(m_master);
    }
    CTerminalRun(const CTerminalRun&) = delete;
    CTerminalRun& operator=(const CTerminalRun&) = delete;

    // The child gets only the four environment variables below. Its standard input is the
    // pseudo-terminal's slave, and stdout and stderr go to out.txt and err.txt, truncated on each
    // start. argStrings and env must outlive the spawn, because argv and envp point into them.
    bool start(const std::vector<std::string>& args) {
        std::vector<std::string> argStrings{CCliProcess::binary().string()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env = {"XDG_CONFIG_HOME=" + (m_home / "config").string(),
                                        "XDG_DATA_HOME=" + (m_home / "data").string(),
                                        "HOME=" + m_home.string(), "LC_ALL=en_US.UTF-8"};
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The slave is opened with O_NOCTTY, so the tests deliver SIGINT with kill rather than by
        // typing it.
        posix_spawn_file_actions_addopen(&actions, 0, m_slavePath.c_str(), O_RDWR | O_NOCTTY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (m_home / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (m_home / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool started =
            ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    // Waits until the error stream shows text.
    bool waitForError(const std::string& text, std::chrono::milliseconds timeout = 10s) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (contains(error(), text)) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    void type(const std::string& text) const {
        EXPECT_EQ(::write(m_master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What the terminal shows back: its echo.
    std::string shown() const {
        std::string text;
        char buffer[256];
        for (;;) {
            pollfd ready{m_master, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) {
                return text;
            }
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) {
                return text;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    // The slave descriptor held since construction lets the terminal's flags be read even after
    // the child has ended.
    bool echoOn() const {
        termios settings{};
        return ::tcgetattr(m_slave, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

    // The exit status (128 + n when ended by signal n), -1 when still running after timeout.
    int finish(std::chrono::milliseconds timeout = 10s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        // WNOHANG keeps the loop polling every 5 ms. A return of -1 leaves m_pid set, so the
        // destructor still kills the child.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        // The child is already reaped, so the destructor must not kill or wait on this pid.
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status)
                                 : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
    }
    void signal(int number) const { ::kill(m_pid, number); }

    std::string error() const { return slurp(m_home / "err.txt"); }
    std::string output() const { return slurp(m_home / "out.txt"); }

  private:
    std::filesystem::path m_home;
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    pid_t m_pid = -1;
};

class CliTerminal : public ::testing::Test {
  protected:
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    bool sent(uint8_t type, int command = ANY_COMMAND) const {
        const auto entries = sim.log().entries();
        return std::any_of(entries.begin(), entries.end(), [&](const loggedRequest_t& r) {
            return r.type == type && (command == ANY_COMMAND || r.command == command);
        });
    }

    CTempDir dir;
    CSimRunner sim;
};

// The code is typed in one run, and the other is interrupted at the prompt, each with its own
// home. In both runs nothing may be echoed while the code is read, the code must never reach
// stderr, and echo must be back on afterwards. An exit by SIGINT is 128 + 2 = 130.
TEST_F(CliTerminal, theAccessCodeIsAskedForAndReadWithoutEchoAndTheTerminalComesBack) {
    for (const bool interrupted : {false, true}) {
        CTerminalRun run(dir.path() / (interrupted ? "b" : "a"));
        ASSERT_TRUE(run.start({"--port", sim.slavePath(), "mount", "--clear", "--code", "-"}));
        ASSERT_TRUE(run.waitForError("Access code: ")) << run.error();
        ASSERT_TRUE(run.shown().empty());
        EXPECT_FALSE(run.echoOn());
        if (interrupted) {
            run.signal(SIGINT);
            EXPECT_EQ(run.finish(), 130);
        } else {
            run.type("moKel\n");
            EXPECT_FALSE(contains(run.shown(), "moKel"));
            EXPECT_EQ(run.finish(), 0) << run.error();
            EXPECT_TRUE(contains(run.output(), "service:")) << run.output();
        }
        EXPECT_FALSE(contains(run.error(), "moKel"));
        EXPECT_TRUE(run.echoOn());
    }
}

TEST_F(CliTerminal, ctrlCAtTheLoadQuestionEndsAtOnceWithNothingWritten) {
    CCliProcess saver(dir.path() / "save");
    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(saver.run({"--port", sim.slavePath(), "save", file}).status, 0);
    std::string content = slurp(file);
    // 16 is the length of "m_switchRPM\t1200": 11 characters, a tab and 4 digits.
    content.replace(content.find("m_switchRPM\t1200"), 16, "m_switchRPM\t2000");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    CTerminalRun run(dir.path() / "load");
    sim.log().clear();
    // The question waits on the terminal's input. SIGINT must end the run within 3 s, with neither
    // the switch to petrol nor a settings write sent.
    ASSERT_TRUE(run.start({"--port", sim.slavePath(), "load", file}));
    ASSERT_TRUE(run.waitForError("[y/N]")) << run.error();
    run.signal(SIGINT);
    EXPECT_EQ(run.finish(3s), 130) << run.error();
    EXPECT_TRUE(contains(run.error(), "nothing was written")) << run.error();
    EXPECT_FALSE(sent(MSG_TYPE_COMMAND, CMD_WORK_GAS));
    EXPECT_FALSE(sent(MSG_TYPE_SETUP));
}

TEST_F(CliTerminal, ctrlCBeforeTheFirstWriteEndsTheLoadAtOnceInAutomaticMode) {
    CCliProcess process(dir.path());
    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(process.run({"--port", sim.slavePath(), "save", file}).status, 0);
    std::string content = slurp(file);
    content.replace(content.find("m_switchRPM\t1200"), 16, "m_switchRPM\t2000");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    // The switch to petrol answers late, so that Ctrl-C comes before anything is written.
    fault_t late = faultOf(faultKind_t::delay, MSG_TYPE_COMMAND, CMD_WORK_GAS);
    late.first = 1;
    late.delayMs = 600;
    sim.faults().add(late);
    sim.log().clear();
    const pid_t pid = process.start({"--port", sim.slavePath(), "load", file});
    ASSERT_GT(pid, 0);
    // Waits up to 2000 × 5 ms = 10 s for the switch to petrol to be logged, so the signal arrives
    // while its answer is still delayed.
    for (int i = 0; i < 2000 && !sent(MSG_TYPE_COMMAND, CMD_WORK_GAS); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(sent(MSG_TYPE_COMMAND, CMD_WORK_GAS));
    ::kill(pid, SIGINT);
    const auto start = std::chrono::steady_clock::now();
    const cliRun_t run = process.finish(pid, 20s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // The load must end at once with status 130, having written nothing and leaving the controller
    // in automatic mode.
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_TRUE(contains(run.err, "nothing was written")) << run.err;
    EXPECT_FALSE(sent(MSG_TYPE_SETUP));
    EXPECT_FALSE(sent(MSG_TYPE_TABLE));
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 4000);  // still 1200 rpm
    EXPECT_EQ(sim.model().state().selection, controllerState_t::SELECT_AUTO);
}

}  // namespace
