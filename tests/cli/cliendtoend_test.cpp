// The built orven-cli against the simulated controller on a pseudo-terminal (--port), each run
// with its own per-user folders: the main path of every command, what reaches the controller,
// exit status and output.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "about/programversion.h"
#include "cli/settingsfields.h"
#include "cliprocess.h"
#include "jsoncheck.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

// Request types that carry data to the controller.
bool isWrite(const loggedRequest_t& request) {
    // Counts as a write: each request type that carries data to the controller, plus only five
    // commands (injectors, clear errors, petrol, LPG, automatic). Reads such as identification or
    // diagnostics are left out.
    return request.type == MSG_TYPE_SETUP || request.type == MSG_TYPE_TABLE ||
           request.type == MSG_TYPE_MOUNT_DATA || request.type == MSG_TYPE_FUEL_SENSOR ||
           request.type == MSG_TYPE_EEPROM ||
           (request.type == MSG_TYPE_COMMAND &&
            (request.command == CMD_SET_INJECTORS || request.command == CMD_CLEAR_ERRORS ||
             request.command == CMD_WORK_GAS || request.command == CMD_WORK_LPG ||
             request.command == CMD_WORK_AUTO));
}

// Splits on '\n' with getline. A text ending in a line break gives no empty last element, so a
// 53-line file counts 53.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

class CliEndToEnd : public ::testing::Test {
  protected:
    // Unlike the calibration fixture, the simulator starts with its default model before every
    // test.
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    // The port option is put first, and input, empty by default, is given to the program's
    // standard input.
    cliRun_t cli(std::vector<std::string> args, const std::string& input = {}) {
        args.insert(args.begin(), {"--port", sim.slavePath()});
        return process.run(args, input);
    }

    // The run's JSON document; fails the test when it is not valid JSON.
    static jsonNode_t json(const cliRun_t& run) {
        const auto parsed = CJsonCheck::parse(run.out);
        EXPECT_TRUE(parsed.has_value()) << "not JSON: " << run.out;
        return parsed.value_or(jsonNode_t{});
    }

    // Writes are kept in the order the simulator logged them.
    std::vector<loggedRequest_t> writes() const {
        std::vector<loggedRequest_t> found;
        for (const loggedRequest_t& request : sim.log().entries()) {
            if (isWrite(request)) {
                found.push_back(request);
            }
        }
        return found;
    }

    // The frames after the identification of a run: type, or the command of a COMMAND request.
    std::vector<int> writeSequence() const {
        // Commands are shifted by 100, so a single vector can hold both kinds: CMD_WORK_GAS
        // appears as 100 + CMD_WORK_GAS, a setup frame as MSG_TYPE_SETUP.
        std::vector<int> sequence;
        for (const loggedRequest_t& request : writes()) {
            sequence.push_back(request.type == MSG_TYPE_COMMAND ? 100 + request.command
                                                                : request.type);
        }
        return sequence;
    }

    CTempDir dir;
    CCliProcess process{dir.path()};
    CSimRunner sim;
};

TEST_F(CliEndToEnd, infoShowsTheControllersIdentityCountersAndMountingData) {
    const cliRun_t run = cli({"--json", "info"});
    ASSERT_EQ(run.status, 0) << run.err;
    const jsonNode_t info = json(run);
    EXPECT_EQ(info["m_devInfo.m_serial"].text, "SIM000001");
    // The version number arrives as a number, not as text.
    EXPECT_EQ(info["m_devInfo.m_version"].number, 0x0103);
    EXPECT_EQ(info["m_devInfo.m_injCount"].number, 4);
    EXPECT_EQ(info["m_devInfo.m_prodDate"].text, "21/05/2006");
    EXPECT_EQ(info["m_devInfo.m_mountService"].text, "Warsztat Gazowy Test");
    EXPECT_EQ(info["m_devInfo.m_flags.clock"].number, 40000);
    EXPECT_EQ(info["m_devInfo.m_statistic.gas"].number, 1330);
    EXPECT_EQ(info["m_devInfo.m_statistic.lpg"].number, 46145);
    // Exactly 13 members, so the output holds no extra keys.
    EXPECT_EQ(info.members.size(), 13u);
    EXPECT_TRUE(writes().empty());

    // Without --json: aligned "key: value" lines.
    const cliRun_t text = cli({"info"});
    ASSERT_EQ(text.status, 0);
    // Without --json the keys are padded to one column, here with spaces after
    // "m_devInfo.m_serial:".
    EXPECT_NE(text.out.find("m_devInfo.m_serial:        SIM000001\n"), std::string::npos)
        << text.out;
}

TEST_F(CliEndToEnd, settingsGivesTheFiftyThreeKeysOfTheSettingsFileInItsOrder) {
    const cliRun_t run = cli({"--json", "settings"});
    ASSERT_EQ(run.status, 0) << run.err;
    const jsonNode_t record = json(run);
    std::vector<std::string> expected;
    // The expected order is taken from CSettingsFields::all(), and keys() preserves the document's
    // order, so a reordered output fails.
    for (const settingsField_t& field : CSettingsFields::all()) {
        expected.push_back(field.key);
    }
    EXPECT_EQ(record.keys(), expected);
    EXPECT_EQ(record["m_switchRPM"].number, 1200);
    EXPECT_EQ(record["m_pressAverageCount"].number, 0.8);
    EXPECT_EQ(record["m_devInfo.m_serial"].kind, jsonNode_t::kind_t::text);
    EXPECT_TRUE(writes().empty());
}

TEST_F(CliEndToEnd, setWritesTheSettingsAndTheSetupTimesOnceEach) {
    const cliRun_t run =
        cli({"--json", "set", "m_switchDelay=45", "m_setupTimes[3]=-5", "m_setupTimes[4]=7"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Three assignments still give only one setup frame and one table frame.
    EXPECT_EQ(writeSequence(), (std::vector<int>{MSG_TYPE_SETUP, MSG_TYPE_TABLE}));
    const controllerState_t state = sim.model().state();
    // Switch delay is stored in half seconds: 45 s × 2 = 90.
    EXPECT_EQ(state.settings[4], 90);  // 45 s, in half seconds
    // m_setupTimes indices start at 1 and the table at 0, and values are stored around 100:
    // m_setupTimes[3]=-5 becomes setupTable[2] = 95, and m_setupTimes[4]=7 becomes setupTable[3] =
    // 107.
    EXPECT_EQ(state.setupTable[2], 95);
    EXPECT_EQ(state.setupTable[3], 107);
    const jsonNode_t record = json(run);
    EXPECT_EQ(record["m_switchDelay"].number, 45);
    EXPECT_EQ(record["m_setupTimes[3]"].number, -5);
    // set answers with the whole 53-key record, not only the keys it changed.
    EXPECT_EQ(record.members.size(), 53u);

    // The value already held sends nothing.
    sim.log().clear();
    ASSERT_EQ(cli({"set", "m_switchDelay=45"}).status, 0);
    EXPECT_TRUE(writes().empty());
}

TEST_F(CliEndToEnd, aChangedPetrolInjectionTypeIsWrittenOnPetrolAndFollowedByAReset) {
    const cliRun_t run = cli({"set", "m_engineSignalBehavior=2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int> sequence = writeSequence();
    ASSERT_FALSE(sequence.empty());
    // Changing the petrol injection type is done on petrol: the first write switches to petrol and
    // the last clears the errors.
    EXPECT_EQ(sequence.front(), 100 + CMD_WORK_GAS);
    EXPECT_EQ(sequence.back(), 100 + CMD_CLEAR_ERRORS);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), MSG_TYPE_SETUP), 1);
    EXPECT_EQ(sim.model().state().settings[17], 2);
}

TEST_F(CliEndToEnd, refusedValuesAndKeysWriteNothing) {
    const std::vector<std::vector<std::string>> refused = {
        {"set", "m_rpmDivider=300"},
        {"set", "m_switchDelay=45", "m_pwm=abc"},
        {"set", "m_devInfo.m_serial=X"},
        {"set", "m_noSuchKey=1"},
        {"factory-reset"},
        {"level-sensor", "255", "253", "253", "241"},
        {"mount", "--set", "service=ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"injectors", "256"},
    };
    for (const auto& args : refused) {
        const cliRun_t run = cli(args);
        // Every refusal is a usage error with status 2, a message on the error stream and nothing
        // on the standard output.
        EXPECT_EQ(run.status, 2) << args.front() << ": " << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
    // Refused before the port was even opened.
    EXPECT_EQ(sim.log().size(), 0u);
}

TEST_F(CliEndToEnd, saveAndLoadCarrySettingsThroughAFileWithTheDesktopSequence) {
    const std::string file = (dir.path() / "car.ssf").string();
    const cliRun_t saved = cli({"--json", "save", file});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(json(saved)["saved"].text, file);
    EXPECT_TRUE(writes().empty());

    // Change one line of the file and load it back.
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A saved settings file holds one line per key, 53 in all.
    ASSERT_EQ(lines(content).size(), 53u);
    const size_t at = content.find("m_switchRPM\t1200");
    ASSERT_NE(at, std::string::npos) << content;
    // "m_switchRPM\t1200" is 11 + 1 + 4 = 16 characters, so exactly that line's value is replaced.
    content.replace(at, 16, "m_switchRPM\t2000");
    std::ofstream(file, std::ios::binary) << content;

    const cliRun_t loaded = cli({"--json", "load", file});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(json(loaded)["m_switchRPM"].number, 2000);
    // The first word of the settings is a period. Here 2400 × 2000 and, in the restore test, 4000
    // × 1200 both give 4,800,000.
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 2400);  // period of 2000 rpm
    // Petrol first, settings, setup times, then the reset.
    std::vector<int> sequence = writeSequence();
    // std::unique collapses back-to-back repeats, so the check holds however many times a frame is
    // retried or sent in a row.
    sequence.erase(std::unique(sequence.begin(), sequence.end()), sequence.end());
    EXPECT_EQ(sequence, (std::vector<int>{100 + CMD_WORK_GAS, MSG_TYPE_SETUP, MSG_TYPE_TABLE,
                                          100 + CMD_WORK_GAS, 100 + CMD_CLEAR_ERRORS}));
}

TEST_F(CliEndToEnd, aSettingsFileThatFailsToReadSendsNothing) {
    const std::string file = (dir.path() / "bad.ssf").string();
    // A single CRLF line: the other 52 keys are missing, so the file is refused as a whole.
    std::ofstream(file, std::ios::binary) << "m_switchRPM\t1500\r\n";  // 52 lines missing
    cliRun_t run = cli({"load", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Can't read device settings from file"), std::string::npos) << run.err;

    // A complete file whose byte field does not fit is refused too.
    const std::string saved = (dir.path() / "car.ssf").string();
    // --demo saves from the built-in controller, giving a complete file without touching the
    // simulator.
    ASSERT_EQ(process.run({"--demo", "save", saved}).status, 0);
    std::ifstream in(saved, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 14 matched characters are replaced with a value of 300, which is refused, and the error
    // must name the key.
    const size_t at = content.find("m_rpmDivider\t1");
    ASSERT_NE(at, std::string::npos);
    content.replace(at, 14, "m_rpmDivider\t300");
    std::ofstream(saved, std::ios::binary) << content;
    run = cli({"load", saved});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("m_rpmDivider"), std::string::npos) << run.err;

    run = cli({"load", (dir.path() / "missing.ssf").string()});
    EXPECT_EQ(run.status, 1);
    // A zero log size covers all three failed loads: none of them sent anything, not even
    // identification.
    EXPECT_EQ(sim.log().size(), 0u);
}

TEST_F(CliEndToEnd, factoryResetWithYesWritesTheDefaultRecord) {
    sim.model().update([](controllerState_t& s) {
        // 100 half seconds = 50 s, different from the default 30 s checked below.
        s.settings[4] = 100;  // 50 s
        s.setupTable.fill(110);
    });
    const cliRun_t run = cli({"--json", "factory-reset", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const controllerState_t state = sim.model().state();
    // The default record is whatever a default-constructed controllerState_t holds.
    EXPECT_EQ(state.settings, controllerState_t().settings);
    EXPECT_EQ(state.setupTable, controllerState_t().setupTable);
    EXPECT_EQ(json(run)["m_switchDelay"].number, 30);
}

TEST_F(CliEndToEnd, modeSwitchesTheFuel) {
    const cliRun_t run = cli({"--json", "mode", "lpg"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json(run)["mode"].text, "lpg");
    // mode lpg sets the selection, while mode petrol is checked through the fuel mode the model
    // reports.
    EXPECT_EQ(sim.model().state().selection, controllerState_t::SELECT_LPG);
    ASSERT_EQ(cli({"mode", "petrol"}).status, 0);
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_PETROL);
}

TEST_F(CliEndToEnd, errorsAreDecodedInTheChosenLanguageAndClearedByAReset) {
    // One error bit in the third byte, decoded below as the missing RPM signal.
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 1, 0}; });
    cliRun_t run = cli({"--json", "errors"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsonNode_t result = json(run);
    ASSERT_EQ(result["bytes"].elements.size(), 4u);
    EXPECT_EQ(result["bytes"].elements[2].number, 1);
    EXPECT_EQ(result["text"].text, "No RPM signal");

    // The same bytes, decoded with --lang pl.
    run = process.run({"--port", sim.slavePath(), "--lang", "pl", "--json", "errors"});
    EXPECT_EQ(json(run)["text"].text, "Brak sygnału RPM");

    run = cli({"--json", "errors", "--clear"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(json(run)["cleared"].boolean);
    // --clear must leave the model holding no errors.
    EXPECT_FALSE(sim.model().holdsErrors());
}

TEST_F(CliEndToEnd, diagReadsTheAskedNumberOfSamplesAsJsonOrCsv) {
    cliRun_t run = cli({"--json", "diag", "--count", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const jsonNode_t samples = json(run);
    ASSERT_EQ(samples.elements.size(), 3u);
    const jsonNode_t& first = samples.elements[0];
    EXPECT_EQ(first.keys(),
              (std::vector<std::string>{"status", "mode", "petrol_ms", "lpg_ms", "rpm",
                                        "pressure_kpa", "vacuum_kpa", "reducer_c", "lpg_c",
                                        "third_c", "supply_v", "lambda_v", "level", "channels"}));
    // One entry per injector, and the simulator has four.
    EXPECT_EQ(first["channels"].elements.size(), 4u);  // the simulator has four injectors
    EXPECT_EQ(first["mode"].number, 2);

    sim.log().clear();
    run = cli({"diag", "--count", "4", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> csv = lines(run.out);
    // The header lines of a recording, the column line and the rows.
    ASSERT_EQ(csv.size(), 5u + 1u + 4u);
    // rfind(..., 0) == 0 is a starts-with test. The third header line carries the controller's
    // serial.
    EXPECT_EQ(csv[2].rfind("# controller,serial,SIM000001,version,", 0), 0u) << csv[2];
    EXPECT_EQ(csv[5],
              "time_s,status,status_text,mode,mode_text,petrol_ms,lpg_ms,rpm,pressure_kpa,"
              "vacuum_kpa,reducer_c,lpg_c,third_c,supply_v,lambda_v,level,ch1_petrol_ms,ch1_lpg_ms,"
              "ch2_petrol_ms,ch2_lpg_ms,ch3_petrol_ms,ch3_lpg_ms,ch4_petrol_ms,ch4_lpg_ms");
    for (size_t i = 6; i < csv.size(); ++i) {
        // 23 commas mean 24 fields, the 16 general columns plus 2 for each of the four channels in
        // the header.
        EXPECT_EQ(std::count(csv[i].begin(), csv[i].end(), ','), 23) << csv[i];
    }
    size_t diagRequests = 0;
    for (const loggedRequest_t& request : sim.log().entries()) {
        diagRequests += request.command == CMD_DIAG ? 1 : 0;
    }
    // The log was cleared before this run, so four rows must have cost exactly four diagnostic
    // requests.
    EXPECT_EQ(diagRequests, 4u);
}

TEST_F(CliEndToEnd, diagSkipsFailedExchangesAndGivesUpAfterEightInARow) {
    fault_t fault;
    fault.kind = faultKind_t::noAnswer;
    fault.command = CMD_DIAG;
    fault.first = 2;
    sim.faults().add(fault);
    // Two requests go unanswered, yet the run still delivers both samples it was asked for,
    // reports 2 skipped and exits with 0.
    cliRun_t run = cli({"--json", "diag", "--count", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json(run).elements.size(), 2u);
    EXPECT_NE(run.err.find("Samples skipped: 2"), std::string::npos) << run.err;

    sim.faults().clear();
    fault.first = 0;  // every diagnostic request from now on
    sim.faults().add(fault);
    run = cli({"--json", "diag", "--count", "2"});
    // With every diagnostic request failing, the run gives up with status 1 but still closes an
    // empty JSON array.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(json(run).elements.empty());  // still a complete document
}

TEST_F(CliEndToEnd, ctrlCEndsAnEndlessDiagWithAValidDocument) {
    // --count 0 asks for samples without end, so only the interrupt stops the run.
    const pid_t pid = process.start({"--port", sim.slavePath(), "--json", "diag", "--count", "0"});
    ASSERT_GT(pid, 0);
    // Wait until samples flow, then interrupt.
    for (int i = 0; i < 500 && process.output().find("status") == std::string::npos; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGINT);
    const cliRun_t run = process.finish(pid);
    EXPECT_EQ(run.status, 130) << run.err;
    // After SIGINT the document is closed, so it parses and keeps the samples read so far.
    EXPECT_FALSE(json(run).elements.empty());
}

TEST_F(CliEndToEnd, injectorMaskIsSetThenReadBack) {
    cliRun_t run = cli({"--json", "injectors", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json(run)["mask"].number, 5);
    EXPECT_EQ(sim.model().injectorMask(), 5);

    // The simulator has four injectors: a fifth cannot be switched.
    sim.log().clear();
    // 0x30 sets bits 4 and 5, above the four bits a four-injector controller has. The run is
    // refused and nothing is written.
    run = cli({"injectors", "0x30"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(writes().empty());
}

TEST_F(CliEndToEnd, levelSensorThresholdsAreReadAndWrittenWithTheirType) {
    cliRun_t run = cli({"--json", "level-sensor"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsonNode_t result = json(run);
    ASSERT_EQ(result["thresholds"].elements.size(), 4u);
    EXPECT_EQ(result["thresholds"].elements[0].number, 220);
    EXPECT_EQ(result["thresholds"].elements[3].number, 40);
    // The thresholds 220 … 40 are shown with the type "Other", while 255, 253, 249, 241 are
    // recognised as a named type.
    EXPECT_EQ(result["type"].text, "Other");

    run = cli({"--json", "level-sensor", "255", "253", "249", "241"});
    ASSERT_EQ(run.status, 0) << run.err;
    result = json(run);
    EXPECT_EQ(result["type"].text, "AEB1050");
    EXPECT_EQ(result["thresholds"].elements[3].number, 241);
}

TEST_F(CliEndToEnd, mountingDataAreChangedAndClearedOnlyBehindTheAccessCode) {
    cliRun_t run = cli({"--json", "mount", "--set", "injsize=2.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsonNode_t result = json(run);
    // Setting one field leaves the others the controller holds, such as the service and date, as
    // they were.
    EXPECT_EQ(result["injsize"].text, "2.5");
    EXPECT_EQ(result["service"].text, "Warsztat Gazowy Test");
    EXPECT_EQ(result["date"].text, "14/06/2019");

    // The workshop name the controller holds is not replaced.
    sim.log().clear();
    run = cli({"mount", "--set", "service=Inny Warsztat"});
    // The workshop name may not be overwritten while one is held: status 2 and no write.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(writes().empty());

    // A wrong code is refused and sends nothing at all.
    sim.log().clear();
    run = cli({"mount", "--clear", "--code", "mokel"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Wrong access code"), std::string::npos) << run.err;
    // A wrong code is refused before the port is opened, so the log stays empty.
    EXPECT_EQ(sim.log().size(), 0u);

    // The code of the per-user setting, given on the input.
    std::filesystem::create_directories(process.configFile().parent_path());
    std::ofstream(process.configFile()) << "Service/AccessCode=W0rkshop\n";
    // "--code -" reads the code from the standard input. The checks below make sure it is echoed
    // on neither stream.
    run = cli({"--json", "mount", "--clear", "--code", "-"}, "W0rkshop\n");
    ASSERT_EQ(run.status, 0) << run.err;
    result = json(run);
    EXPECT_EQ(result["service"].text, "");
    EXPECT_EQ(result["date"].text, "");
    EXPECT_EQ(run.out.find("W0rkshop"), std::string::npos);
    EXPECT_EQ(run.err.find("W0rkshop"), std::string::npos);
    // Clearing leaves every mounting byte at zero.
    EXPECT_EQ(sim.model().state().mountData, (std::array<uint8_t, MOUNT_DATA_LENGTH>{}));

    // Now a new workshop may enter its name.
    run = cli({"--json", "mount", "--set", "date=01/02/2024", "service=Nowy Zakład", "injsize=3",
               "engine=1400"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json(run)["service"].text, "Nowy Zakład");
}

TEST_F(CliEndToEnd, scanReportsThePortPathGiven) {
    const cliRun_t run = cli({"--json", "scan"});
    ASSERT_EQ(run.status, 0) << run.err;
    const jsonNode_t result = json(run);
    EXPECT_EQ(result["path"].text, sim.slavePath());
    // With an explicit --port the path is echoed and the port entry is null.
    EXPECT_EQ(result["port"].kind, jsonNode_t::kind_t::null);
}

TEST(CliWithoutController, aMissingPortPathIsNoControllerWithThePortsErrorText) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    // A path that does not exist counts as no controller (status 3), and the message names that
    // path.
    const cliRun_t run = process.run({"--port", "/dev/orven-no-such-port", "info"});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("Can't open port Rs232"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/dev/orven-no-such-port"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST(CliWithoutController, demoInfoAnswersFromTheBuiltInController) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    const cliRun_t run = process.run({"--demo", "--json", "info"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto info = CJsonCheck::parse(run.out);
    ASSERT_TRUE(info.has_value()) << run.out;
    // The built-in controller answers with its own serial but the same LPG counter as the
    // simulator.
    EXPECT_EQ((*info)["m_devInfo.m_serial"].text, "or001");
    EXPECT_EQ((*info)["m_devInfo.m_statistic.lpg"].number, 46145);
}

TEST(CliWithoutController, helpAndUsageErrors) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    cliRun_t run = process.run({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("level-sensor"), std::string::npos);
    // Help for set lists the setup-time keys up to m_setupTimes[20].
    run = process.run({"set", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("m_setupTimes[20]"), std::string::npos);
    run = process.run({"frobnicate"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Unknown command"), std::string::npos) << run.err;
    // The unknown-command message follows --lang.
    run = process.run({"--lang", "de", "frobnicate"});
    EXPECT_NE(run.err.find("Unbekannter Befehl"), std::string::npos) << run.err;
}

// --version before a command answers alone, in every language the same; after a command it is
// that command's unknown option.
TEST(CliWithoutController, versionNamesTheProgramItsVersionAndTheLicence) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    // Bare --version, and --version after global options but before a command, both answer alone
    // with status 0, and --lang de changes nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--lang", "de", "--version", "info"}}) {
        const cliRun_t run = process.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // rfind(..., 0) == 0 checks that the output starts with the program name and version.
        EXPECT_EQ(run.out.rfind("orven-cli " + std::string(programVersion()) + "\n", 0), 0u)
            << run.out;
        EXPECT_NE(run.out.find("GPL-3.0-or-later"), std::string::npos) << run.out;
    }
    // Placed after a command, --version is that command's unknown option: status 2.
    EXPECT_EQ(process.run({"info", "--version"}).status, 2);
}

}  // namespace

namespace {

TEST_F(CliEndToEnd, diffSaysEqualWithZeroAndDifferentWithOneListingTheSettings) {
    const std::string file = (dir.path() / "car.ssf").string();
    ASSERT_EQ(cli({"save", file}).status, 0);
    // A file saved from the controller matches it, so diff exits with 0.
    const cliRun_t same = cli({"diff", file});
    EXPECT_EQ(same.status, 0) << same.err;

    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = content.find("m_switchRPM\t1200");
    ASSERT_NE(at, std::string::npos);
    content.replace(at, 16, "m_switchRPM\t2000");
    std::ofstream(file, std::ios::binary) << content;

    const cliRun_t different = cli({"--json", "--lang", "en", "diff", file});
    // A difference gives status 1, one row per changed setting, labelled in the chosen language.
    EXPECT_EQ(different.status, 1) << different.err;
    jsonNode_t changes = json(different);
    ASSERT_EQ(changes.elements.size(), 1u) << different.out;
    EXPECT_EQ(changes.elements[0]["field"].text, "Switching RPM");
    EXPECT_EQ(changes.elements[0]["controller"].text, "1200");
    EXPECT_EQ(changes.elements[0]["file"].text, "2000");
    EXPECT_TRUE(writes().empty());
    // A missing file also gives status 1.
    EXPECT_EQ(cli({"diff", (dir.path() / "missing.ssf").string()}).status, 1);
}

TEST_F(CliEndToEnd, aSetLeavesOneSnapshotThatHistoryListsAndRestoreWritesBack) {
    const cliRun_t empty = cli({"--json", "history"});
    ASSERT_EQ(empty.status, 0) << empty.err;
    // A fresh per-user folder starts with no snapshots, shown as an empty JSON array.
    EXPECT_TRUE(json(empty).elements.empty());

    ASSERT_EQ(cli({"set", "m_switchRPM=2000", "m_setupTimes[3]=9"}).status, 0);
    const cliRun_t listed = cli({"--json", "history"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    jsonNode_t snapshots = json(listed);
    ASSERT_EQ(snapshots.elements.size(), 1u) << listed.out;
    EXPECT_EQ(snapshots.elements[0]["operation"].text, "settings");
    // One snapshot for the whole set command, counting its two changed values.
    EXPECT_EQ(snapshots.elements[0]["differences"].number, 2);

    const std::string id = snapshots.elements[0]["id"].text;
    EXPECT_TRUE(snapshots.elements[0]["as_found"].boolean);
    sim.log().clear();
    const cliRun_t restored = cli({"history", "--restore", id});
    ASSERT_EQ(restored.status, 0) << restored.err;
    // The restore reports each value it puts back, old value first, here "2000 -> 1200".
    EXPECT_NE(restored.err.find("2000 -> 1200"), std::string::npos) << restored.err;
    // 4000 is the period of 1200 rpm: 4000 × 1200 = 4,800,000, as for 2400 at 2000 rpm.
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 4000);  // period of 1200 rpm
    EXPECT_EQ(sim.model().state().setupTable[3], 100);
    // The restore was a write too: the state it replaced is kept.
    EXPECT_EQ(json(cli({"--json", "history"})).elements.size(), 2u);
    // Both ids are refused with usage status 2.
    EXPECT_EQ(cli({"history", "--restore", "9"}).status, 2);
    EXPECT_EQ(cli({"history", "--restore", "1"}).status, 2);
}

TEST_F(CliEndToEnd, restoreListsTheThresholdsAndMountingDataItPutBack) {
    // The state before either change, compared with the final state after the restore.
    const auto held = sim.model().state();
    ASSERT_EQ(cli({"level-sensor", "200", "150", "90", "30"}).status, 0);
    ASSERT_EQ(cli({"mount", "--set", "engine=1998"}).status, 0);
    const jsonNode_t copies = json(cli({"--json", "history"}));
    // Each of the two writes left its own snapshot.
    ASSERT_EQ(copies.elements.size(), 2u);
    const cliRun_t restored =
        cli({"--json", "--lang", "en", "history", "--restore", copies.elements[1]["id"].text});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.err.find("LPG level sensor T1: 200 -> 220"), std::string::npos)
        << restored.err;
    jsonNode_t rows = json(restored);
    // Five rows: one mounting field and the four level-sensor thresholds.
    ASSERT_EQ(rows.elements.size(), 5u) << restored.out;
    EXPECT_EQ(rows.elements[0]["field"].text, "Engine capacity [cm3]");
    EXPECT_EQ(rows.elements[0]["restored"].text, "1598");
    EXPECT_EQ(rows.elements[1]["field"].text, "LPG level sensor T1");
    EXPECT_EQ(rows.elements[1]["restored"].text, "220");
    // After the restore, the thresholds and mounting data are as they were before either change.
    EXPECT_EQ(sim.model().state().fuelSensor, held.fuelSensor);
    EXPECT_EQ(sim.model().state().mountData, held.mountData);
}

}  // namespace

namespace {

TEST_F(CliEndToEnd, doctorSaysTheControllerAnswersOrWhyNot) {
    const cliRun_t found = cli({"--json", "doctor"});
    EXPECT_EQ(found.status, 0) << found.err;
    // The first entry of the doctor's report says the controller answers.
    EXPECT_EQ(json(found).elements.at(0)["cause"].text, "answers");

    const cliRun_t missing =
        process.run({"--lang", "en", "--port", (dir.path() / "ttyUSB7").string(), "scan"});
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("plug in the USB adapter"), std::string::npos) << missing.err;
}

}  // namespace
