// What orven-cli tells people, run as the built program against the simulated controller: the
// snapshots under identifiers that stay, differences and settings by the pages' names, one
// message where a failure used to repeat itself, no progress that nobody asked for, and no
// internal texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/cliapp.h"
#include "cliprocess.h"
#include "jsoncheck.h"
#include "proto/frameproto.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

// The search moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The line of text that holds part, or an empty text.
std::string lineWith(const std::string& text, const std::string& part) {
    // getline drops the '\n', and the first line that holds part is returned.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (contains(line, part)) {
            return line;
        }
    }
    return {};
}

fault_t faultOf(faultKind_t kind, uint8_t type, int command = ANY_COMMAND) {
    fault_t fault;
    fault.kind = kind;
    fault.requestType = type;
    fault.command = command;
    // answerType is left unset because this file uses only noAnswer faults.
    return fault;
}

// A terminal for the program's input, with the user's answer already typed.
class CAnsweringTerminal {
  public:
    // Opens a pseudo-terminal master and, once grantpt and unlockpt succeed, records the slave
    // path and writes answer to the master, where it waits as terminal input; if any step fails,
    // path() stays empty.
    explicit CAnsweringTerminal(const std::string& answer)
        : m_master(::posix_openpt(O_RDWR | O_NOCTTY)) {
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            m_slave = ::ptsname(m_master);
            // Kept open so that the answer stays in the line until the program reads it.
            m_slaveFd = ::open(m_slave.c_str(), O_RDWR | O_NOCTTY);
            // A short or failed write is not handled; the tests check the outcome only through the
            // program's behaviour.
            const ssize_t written = ::write(m_master, answer.data(), answer.size());
            static_cast<void>(written);
        }
    }
    // Closes the slave before the master; either may be -1 when setup failed, and such a
    // descriptor is skipped.
    ~CAnsweringTerminal() {
        if (m_slaveFd >= 0) {
            ::close(m_slaveFd);
        }
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    // Copying is deleted because each object closes the descriptors it holds, and a copy would
    // close them a second time.
    CAnsweringTerminal(const CAnsweringTerminal&) = delete;
    CAnsweringTerminal& operator=(const CAnsweringTerminal&) = delete;
    const std::string& path() const { return m_slave; }

  private:
    // -1 when posix_openpt fails.
    int m_master;
    int m_slaveFd = -1;
    std::string m_slave;
};

class CliReadable : public ::testing::Test {
  protected:
    void SetUp() override { sim.start(); }
    void TearDown() override { sim.stop(); }

    // Runs the built program with the given --lang, which is "en" unless a test asks for another
    // language.
    cliRun_t cli(std::vector<std::string> args, const std::string& language = "en") {
        args.insert(args.begin(), {"--lang", language, "--port", sim.slavePath()});
        return process.run(args);
    }

    // In this process with a short read time-out, for runs whose every read fails.
    cliRun_t quick(std::vector<std::string> args) {
        args.insert(args.begin(), {"--lang", "en", "--port", sim.slavePath()});
        // Points the in-process run at the same config and data folders that CCliProcess gives the
        // spawned program, so both kinds of run share history and configuration.
        const CScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").string());
        const CScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").string());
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

    // When parsing fails, the failure is recorded and an empty node is returned, so the test
    // continues and fails on its later checks.
    static jsonNode_t json(const cliRun_t& run) {
        const auto parsed = CJsonCheck::parse(run.out);
        EXPECT_TRUE(parsed.has_value()) << "not JSON: " << run.out << run.err;
        return parsed.value_or(jsonNode_t{});
    }

    // A settings file of the controller with some lines changed.
    std::string fileWith(const std::vector<std::pair<std::string, std::string>>& replaced) {
        const std::string file = (dir.path() / "car.ssf").string();
        EXPECT_EQ(cli({"save", file}).status, 0);
        std::string content = slurp(file);
        for (const auto& [line, replacement] : replaced) {
            const size_t at = content.find(line);
            EXPECT_NE(at, std::string::npos) << line;
            if (at != std::string::npos) {
                content.replace(at, line.size(), replacement);
            }
        }
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // Declared before process, which needs dir.path() when it is initialised.
    CTempDir dir;
    CCliProcess process{dir.path()};
    CSimRunner sim;
};

// The first write leaves one snapshot, marked as_found; after two more writes the list is newest
// first, so that snapshot moves to index 2 and keeps its identifier, and restoring it brings the
// value from 3000 back to 1200.
TEST_F(CliReadable, aSnapshotIsRestoredByAnIdentifierThatLaterWritesDoNotMove) {
    ASSERT_EQ(cli({"set", "m_switchRPM=2000"}).status, 0);
    const jsonNode_t first = json(cli({"--json", "history"}));
    ASSERT_EQ(first.elements.size(), 1u);
    const std::string asFound = first.elements[0]["id"].text;
    EXPECT_TRUE(first.elements[0]["as_found"].boolean);

    // Two more writes: the copy as found is now the third, and keeps its name.
    ASSERT_EQ(cli({"set", "m_switchRPM=2500"}).status, 0);
    ASSERT_EQ(cli({"set", "m_switchRPM=3000"}).status, 0);
    const cliRun_t listed = cli({"history"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::string row = lineWith(listed.out, asFound);
    EXPECT_TRUE(contains(row, "as found")) << listed.out;
    EXPECT_TRUE(contains(row, "Settings change")) << listed.out;
    // The text listing must not number its rows with indexes like [1].
    EXPECT_FALSE(contains(listed.out, "[1]")) << listed.out;
    EXPECT_EQ(occurrences(listed.out, "as found"), 1u) << listed.out;
    const jsonNode_t all = json(cli({"--json", "history"}));
    ASSERT_EQ(all.elements.size(), 3u);
    EXPECT_EQ(all.elements[2]["id"].text, asFound);
    EXPECT_FALSE(all.elements[0]["as_found"].boolean);

    const cliRun_t restored = cli({"history", "--restore", asFound});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_TRUE(contains(restored.err, "3000 -> 1200")) << restored.err;
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 4000);  // period of 1200 rpm
    // What was restored, as a table with the settings' names.
    EXPECT_TRUE(contains(lineWith(restored.out, "Switching RPM"), "3000")) << restored.out;
    EXPECT_FALSE(contains(restored.out, "[1].")) << restored.out;

    // An identifier that matches no copy is a usage error, status 2.
    const cliRun_t unknown = cli({"history", "--restore", "2026-01-01_00-00-00.000"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(contains(unknown.err, "There is no copy with this identifier")) << unknown.err;
}

// On a terminal, restore asks a question: "n" refuses with status 1 and writes nothing, while
// --yes writes without asking, even when the terminal holds no answer.
TEST_F(CliReadable, restoreAsksOnATerminalAsLoadDoesAndYesSkipsTheQuestion) {
    ASSERT_EQ(cli({"set", "m_switchRPM=2000"}).status, 0);
    const std::string id = json(cli({"--json", "history"})).elements.at(0)["id"].text;
    {
        const CAnsweringTerminal terminal("n\n");
        ASSERT_FALSE(terminal.path().empty());
        // Cleared right after the run, so later runs read the input text again before the terminal
        // is closed at the end of the block.
        process.inputPath = terminal.path();
        const cliRun_t refused = cli({"history", "--restore", id});
        process.inputPath.clear();
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_TRUE(contains(refused.err, "[y/N]")) << refused.err;
        EXPECT_TRUE(contains(refused.err, "Nothing was written to the controller")) << refused.err;
        // 2400 is the period for 2000 rpm, the value set before the restore.
        EXPECT_EQ(getWord(sim.model().state().settings.data()), 2400);  // still 2000 rpm
    }
    {
        const CAnsweringTerminal terminal("");
        process.inputPath = terminal.path();
        const cliRun_t yes = cli({"history", "--restore", id, "--yes"});
        process.inputPath.clear();
        EXPECT_EQ(yes.status, 0) << yes.err;
        EXPECT_FALSE(contains(yes.err, "[y/N]")) << yes.err;
        EXPECT_EQ(getWord(sim.model().state().settings.data()), 4000);
    }
}

// An unchanged file gives exactly "No differences." and status 0; two changed lines give status 1
// and one row each, in text, JSON and German.
TEST_F(CliReadable, diffPrintsOneAlignedRowPerDifferenceWithTheMountingData) {
    const std::string same = fileWith({});
    const cliRun_t equal = cli({"diff", same});
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_EQ(equal.out, "No differences.\n");

    const std::string file = fileWith({{"m_switchRPM\t1200", "m_switchRPM\t2000"},
                                       {"m_devInfo.m_engine\t1598", "m_devInfo.m_engine\t1400"}});
    const cliRun_t different = cli({"diff", file});
    EXPECT_EQ(different.status, 1) << different.err;
    const std::string rpm = lineWith(different.out, "Switching RPM");
    const std::string engine = lineWith(different.out, "Engine capacity [cm3]");
    EXPECT_TRUE(contains(rpm, "1200") && contains(rpm, "2000")) << different.out;
    EXPECT_TRUE(contains(engine, "1598") && contains(engine, "1400")) << different.out;
    // The values stand in columns: both rows put the controller's value at one place.
    EXPECT_EQ(rpm.find("1200"), engine.find("1598")) << different.out;
    EXPECT_FALSE(contains(different.out, "[1].")) << different.out;

    const cliRun_t structured = cli({"--json", "diff", file});
    const jsonNode_t rows = json(structured);
    // Rows come in a set order, with the engine capacity second; the JSON uses the displayed name
    // as the field and the values as text.
    ASSERT_EQ(rows.elements.size(), 2u) << structured.out;
    EXPECT_EQ(rows.elements[1]["field"].text, "Engine capacity [cm3]");
    EXPECT_EQ(rows.elements[1]["controller"].text, "1598");
    EXPECT_EQ(rows.elements[1]["file"].text, "1400");

    // German names throughout, none left in English.
    const cliRun_t german = cli({"diff", file}, "de");
    EXPECT_TRUE(contains(german.out, "Hubraum [cm3]")) << german.out << german.err;
    EXPECT_FALSE(contains(german.out, "Engine capacity")) << german.out;
}

// Text output pairs each key with its name from the pages and describes coded values in words; set
// in German uses the German names and units, while JSON keeps the plain keys.
TEST_F(CliReadable, settingsAndSetNameEveryKeyAsThePagesDoAndJsonKeepsTheKeys) {
    const cliRun_t shown = cli({"settings"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::string rpm = lineWith(shown.out, "m_switchRPM");
    EXPECT_TRUE(contains(rpm, "1200") && contains(rpm, "Switching RPM")) << shown.out;
    EXPECT_TRUE(contains(lineWith(shown.out, "m_mainCorr"), "Main correction [ms]")) << shown.out;
    EXPECT_TRUE(contains(lineWith(shown.out, "m_setupTimes[3]"), "2-3 ms")) << shown.out;
    // A code is said in words beside its number.
    EXPECT_TRUE(contains(lineWith(shown.out, "m_injectorType"), "LPG injector type: "))
        << shown.out;
    EXPECT_TRUE(contains(lineWith(shown.out, "m_behaviorFlags"), "LPG injectors warming: "))
        << shown.out;

    const cliRun_t set = cli({"set", "m_switchDelay=12"}, "de");
    ASSERT_EQ(set.status, 0) << set.err;
    const std::string delay = lineWith(set.out, "m_switchDelay");
    EXPECT_TRUE(contains(delay, "12") && contains(delay, "[sek]")) << set.out;
    EXPECT_TRUE(contains(lineWith(set.out, "m_minLPGTime"), "Minimale LPG-Einspritzzeit [ms]"))
        << set.out;

    const jsonNode_t keys = json(cli({"--json", "settings"}));
    EXPECT_EQ(keys["m_switchRPM"].number, 1200);
    // find returns nullptr for a key that is absent, so display names never become JSON keys.
    EXPECT_EQ(keys.find("Switching RPM"), nullptr);
}

// After the only snapshot is overwritten with junk, the listing must still succeed and must not
// show "null", an empty ":" line, or a leading ":".
TEST_F(CliReadable, textOutputLeavesOutWhatIsUnknown) {
    // A snapshot that cannot be read has no count of differences.
    ASSERT_EQ(cli({"set", "m_switchRPM=2000"}).status, 0);
    const std::string file = json(cli({"--json", "history"})).elements.at(0)["file"].text;
    std::ofstream(file, std::ios::binary) << "damaged\n";
    const cliRun_t listed = cli({"history"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_FALSE(contains(listed.out, "null")) << listed.out;
    EXPECT_FALSE(contains(listed.out, "\n:\n")) << listed.out;
    // rfind from position 0 checks only whether the output starts with ":\n".
    EXPECT_NE(listed.out.rfind(":\n", 0), 0u) << listed.out;
}

// quick is used because every read goes unanswered and would wait out the full read time; each
// failure must be reported exactly once, however many reads fail.
TEST_F(CliReadable, answersThatNeverComeSayEachFailedReadOnce) {
    // Every read of the identity and of the settings goes unanswered.
    for (int command : {CMD_DEVINFO, CMD_FLAGS, CMD_MOUNT_DATA, CMD_SETUP, CMD_SETUP_TABLE}) {
        sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_COMMAND, command));
    }
    const cliRun_t run = quick({"scan"});
    EXPECT_EQ(occurrences(run.err, "Can't read device version!"), 1u) << run.err;
    EXPECT_EQ(occurrences(run.err, "Can't read device settings!"), 1u) << run.err;
}

// A failed mounting write must say so in its own words, not with the generic message for settings.
TEST_F(CliReadable, aFailedMountingWriteSaysWhatFailed) {
    sim.faults().add(faultOf(faultKind_t::noAnswer, MSG_TYPE_MOUNT_DATA));
    const cliRun_t run = quick({"mount", "--set", "injsize=2.5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "Can't write the mounting data to the controller")) << run.err;
    EXPECT_FALSE(contains(run.err, "Can't write settings to device!")) << run.err;
}

TEST_F(CliReadable, saveNamesAMissingFolderAndRefusesAnEmptyName) {
    // A path whose folder is missing must be reported as a missing folder, not as a missing file.
    const cliRun_t missing = cli({"save", (dir.path() / "nofolder" / "x.ssf").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.err, "the folder does not exist")) << missing.err;
    EXPECT_FALSE(contains(missing.err, "the file does not exist")) << missing.err;

    // An empty file name is a usage error, status 2, for save, load and diff alike.
    const std::vector<std::vector<std::string>> empty = {{"save", ""}, {"load", ""}, {"diff", ""}};
    for (const auto& args : empty) {
        const cliRun_t run = process.run({"--lang", "en", "--port", sim.slavePath(), args[0], ""});
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "Empty file name")) << run.err;
    }
}

}  // namespace
