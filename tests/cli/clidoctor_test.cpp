// The port doctor of the built orven-cli, and what every command says when it finds no
// controller: one judgement per port, named for what the path is, never blaming the tool itself.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "cliprocess.h"
#include "support/scopedenv.h"
#include "support/silentpty.h"

namespace {

// The last line of a text, without its line break.
std::string lastLine(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    const size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

TEST(CliDoctor, scanOnAPortWithoutAControllerExplainsItWithoutBlamingItself) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    const CSilentPty line;
    ASSERT_FALSE(line.slave().empty());
    const cliRun_t run = process.run({"--lang", "en", "--port", line.slave(), "scan"});
    EXPECT_EQ(run.status, 3);
    EXPECT_FALSE(contains(run.err, "in use by another program")) << run.err;
    EXPECT_FALSE(contains(run.err, "orven-cli (PID")) << run.err;
    EXPECT_TRUE(contains(run.err, "no LPG controller answers")) << run.err;
}

TEST(CliDoctor, doctorNamesWhatAPathThatIsNoPortIs) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    const auto file = dir.path() / "car.ssf";
    std::ofstream(file) << "m_switchRPM\t1200\n";
    struct row_t {
        std::string path;
        const char* said;
    } const rows[] = {
        {"/dev/null", "a device without a serial line"},
        {file.string(), "a regular file"},
        {dir.path().string(), "a folder"},
    };
    for (const row_t& row : rows) {
        const cliRun_t run = process.run({"--lang", "en", "--port", row.path, "doctor"});
        EXPECT_EQ(run.status, 3) << row.path;
        EXPECT_TRUE(contains(run.out, row.said)) << run.out;
        EXPECT_FALSE(contains(run.out, "opens but")) << run.out;
        // Named once, as the path the user gave: no USB summary for a port of his choice.
        EXPECT_FALSE(contains(run.out, "No USB serial adapter")) << run.out;
    }
}

TEST(CliDoctor, aCommandThatFindsNoControllerEndsWithTheWayToTheDoctor) {
    CTempDir dir;
    const CCliProcess process(dir.path());
    const std::string missing = (dir.path() / "ttyUSB7").string();
    for (const char* command : {"info", "settings", "errors"}) {
        const cliRun_t run = process.run({"--lang", "en", "--port", missing, command});
        EXPECT_EQ(run.status, 3) << command;
        EXPECT_EQ(lastLine(run.err), "orven-cli: For the cause and the fix run: orven-cli doctor")
            << run.err;
    }
    // scan explains it itself, port by port, once: no raw open errors before the explanation.
    const cliRun_t scan = process.run({"--lang", "en", "--port", missing, "scan"});
    EXPECT_EQ(scan.status, 3);
    EXPECT_FALSE(contains(scan.err, "Can't open port")) << scan.err;
    EXPECT_TRUE(contains(scan.err, missing + ":\n")) << scan.err;
    EXPECT_TRUE(contains(scan.err, "plug in the USB adapter")) << scan.err;
}

}  // namespace
