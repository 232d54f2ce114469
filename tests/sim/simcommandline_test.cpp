// The orven-sim command line: every option into its setting, faults by number and by name, and
// bad usage refused with a reason.
#include "sim/simcommandline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using args_t = std::vector<std::string>;

// An empty argument list parses successfully and leaves every setting at its default: seed 1, baud
// 0 and the idle pattern.
TEST(SimCommandLineTest, noArgumentsGiveTheFactoryControllerIdlingColdWithoutPacing) {
    CSimCommandLine commandLine;
    ASSERT_TRUE(commandLine.parse({}));
    const simProgramOptions_t& o = commandLine.options();
    EXPECT_TRUE(o.settingsPath.empty());
    // serial, injectors and errors are optionals, so false here means the option was not given.
    EXPECT_FALSE(o.serial || o.injectors || o.errors);
    EXPECT_FALSE(o.noDiagnostics || o.quiet || o.help || o.engine.warm);
    EXPECT_EQ(o.engine.pattern, enginePattern_t::idle);
    EXPECT_EQ(o.engine.seed, 1u);
    EXPECT_EQ(o.baudRate, 0u);
    EXPECT_TRUE(o.faults.empty());
    EXPECT_TRUE(o.linkPath.empty());
}

TEST(SimCommandLineTest, everyOptionReachesItsSettingInEitherSpelling) {
    // Each row pairs an argument list with a check on the options it yields; a fresh
    // CSimCommandLine per row keeps settings from carrying over between rows.
    struct optionCase_t {
        args_t args;
        std::function<void(const simProgramOptions_t&)> check;
    };
    const optionCase_t cases[] = {
        {{"--settings", "car.ssf"}, [](const auto& o) { EXPECT_EQ(o.settingsPath, "car.ssf"); }},
        {{"--settings=car.ssf"}, [](const auto& o) { EXPECT_EQ(o.settingsPath, "car.ssf"); }},
        {{"--serial", "AB12345678901234"},
         [](const auto& o) { EXPECT_EQ(o.serial.value_or(""), "AB12345678901234"); }},
        {{"--injectors=6"}, [](const auto& o) { EXPECT_EQ(o.injectors.value_or(99), 6u); }},
        {{"--injectors", "0"}, [](const auto& o) { EXPECT_EQ(o.injectors.value_or(99), 0u); }},
        {{"--no-diagnostics"}, [](const auto& o) { EXPECT_TRUE(o.noDiagnostics); }},
        {{"--errors", "1,0x20,0,255"},
         [](const auto& o) {
             // An ASSERT inside the lambda returns only from the lambda, which is enough to guard
             // the dereference below.
             ASSERT_TRUE(o.errors);
             EXPECT_EQ(*o.errors, (std::array<uint8_t, 4>{1, 0x20, 0, 255}));
         }},
        {{"--engine", "driving", "--warm"},
         [](const auto& o) {
             // --warm takes no value and combines with --engine in the same argument list.
             EXPECT_EQ(o.engine.pattern, enginePattern_t::driving);
             EXPECT_TRUE(o.engine.warm);
         }},
        {{"--seed=4294967295"}, [](const auto& o) { EXPECT_EQ(o.engine.seed, 4294967295u); }},
        {{"--baud", "14400"}, [](const auto& o) { EXPECT_EQ(o.baudRate, 14400u); }},
        {{"--link", "/tmp/orven-port", "--quiet"},
         [](const auto& o) {
             EXPECT_EQ(o.linkPath, "/tmp/orven-port");
             EXPECT_TRUE(o.quiet);
         }},
        {{"--fault", "noAnswer:COMMAND:CMD_DIAG:every=10", "--fault=hangUp:SETUP:first=1"},
         [](const auto& o) {
             // Faults accumulate in the order given, from both the separate and the '=' spelling;
             // the second has no command, only a type and first=1.
             ASSERT_EQ(o.faults.size(), 2u);
             EXPECT_EQ(o.faults[0].kind, faultKind_t::noAnswer);
             EXPECT_EQ(o.faults[0].command, CMD_DIAG);
             EXPECT_EQ(o.faults[0].every, 10u);
             EXPECT_EQ(o.faults[1].kind, faultKind_t::hangUp);
             EXPECT_EQ(o.faults[1].requestType, MSG_TYPE_SETUP);
             EXPECT_EQ(o.faults[1].first, 1u);
         }},
        {{"--help"}, [](const auto& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const auto& o) { EXPECT_TRUE(o.version && !o.help); }},
        {{"--injector-offset", "2.35", "--injector-error=-1.5"},
         [](const auto& o) {
             // The '=' form attaches a value that starts with '-'; a single error value is spread
             // by filledBands across all bands, and the offset must equal the double parsed from
             // the literal 2.35 exactly.
             EXPECT_EQ(o.engine.mismatch.offsetMs, 2.35);
             EXPECT_EQ(o.engine.mismatch.bandPercent, injectorMismatch_t::filledBands(-1.5));
         }},
        {{"--injector-error", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"},
         [](const auto& o) {
             // Twenty comma-separated values fill bands 0 to 19, one per band; a list of three is
             // refused in the next test.
             EXPECT_EQ(o.engine.mismatch.bandPercent[0], 0);
             EXPECT_EQ(o.engine.mismatch.bandPercent[19], 19);
         }},
    };
    for (const auto& c : cases) {
        // The first argument labels the row in failure output.
        SCOPED_TRACE(c.args.front());
        CSimCommandLine commandLine;
        // Streaming error() shows the parser's reason when a row that should parse is refused.
        ASSERT_TRUE(commandLine.parse(c.args)) << commandLine.error();
        c.check(commandLine.options());
    }
}

TEST(SimCommandLineTest, badUsageIsRefusedWithAReason) {
    struct badCase_t {
        args_t args;
        std::string reason;  // a part of the error text
    };
    // Limits shown by pairing these rows with the accepted ones: a 17-character serial is refused
    // where 16 passes, injectors 9 and -1 are refused where 0 and 6 pass, seed 4294967296 is one
    // past the accepted 4294967295, an error byte of 256 is one past 255, and offsets with a unit
    // suffix, an offset of 11 or a nan error are refused.
    const badCase_t cases[] = {
        {{"car.ssf"}, "unexpected argument"},
        {{"--speed", "3"}, "unknown option --speed"},
        {{"--settings"}, "--settings needs a value"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--serial", "ABCDEFGHIJKLMNOPQ"}, "--serial"},  // 17 characters
        {{"--serial="}, "--serial"},
        {{"--injectors", "9"}, "--injectors"},
        {{"--injectors", "-1"}, "--injectors"},
        {{"--errors", "1,2,3"}, "--errors"},
        {{"--errors", "1,2,3,256"}, "--errors"},
        {{"--engine", "racing"}, "--engine"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--baud", "fast"}, "--baud"},
        {{"--fault", "noAnswer"}, "KIND:TYPE"},
        {{"--link="}, "--link"},
        {{"--injector-offset", "11"}, "--injector-offset"},
        {{"--injector-offset", "2ms"}, "--injector-offset"},
        {{"--injector-error", "1,2,3"}, "--injector-error"},
        {{"--injector-error", "nan"}, "--injector-error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        CSimCommandLine commandLine;
        EXPECT_FALSE(commandLine.parse(c.args));
        // The reason only has to appear somewhere in the error text, so it is a fragment rather
        // than the whole message.
        EXPECT_NE(commandLine.error().find(c.reason), std::string::npos) << commandLine.error();
    }
}

// Kind names match in any case and in hyphenated form, types and commands by number or by name,
// with or without their prefix.
TEST(SimCommandLineTest, faultsGoByNumberOrNameInAnyCaseWithTheirSettings) {
    struct faultCase_t {
        const char* text;
        std::function<void(const fault_t&)> check;
    };
    const faultCase_t cases[] = {
        {"no-answer:3:6",
         [](const fault_t& f) {
             // Type 3 resolves to MSG_TYPE_COMMAND and command 6 to CMD_DIAG; first and every stay
             // 0 when not given.
             EXPECT_EQ(f.kind, faultKind_t::noAnswer);
             EXPECT_EQ(f.requestType, MSG_TYPE_COMMAND);
             EXPECT_EQ(f.command, CMD_DIAG);
             EXPECT_EQ(f.first, 0u);
             EXPECT_EQ(f.every, 0u);
         }},
        {"CORRUPT_CHECKSUM:msg_type_table",
         [](const fault_t& f) {
             EXPECT_EQ(f.kind, faultKind_t::corruptChecksum);
             EXPECT_EQ(f.requestType, MSG_TYPE_TABLE);
             // A fault given without a command applies to ANY_COMMAND.
             EXPECT_EQ(f.command, ANY_COMMAND);
         }},
        {"badHeader:COMMAND:flags:first=3",
         [](const fault_t& f) {
             // A bare command name without its CMD_ prefix resolves to the same command.
             EXPECT_EQ(f.command, CMD_FLAGS);
             EXPECT_EQ(f.first, 3u);
         }},
        {"delay:COMMAND:CMD_WORK_LPG:every=2:ms=1500",
         [](const fault_t& f) {
             EXPECT_EQ(f.command, CMD_WORK_LPG);
             EXPECT_EQ(f.every, 2u);
             EXPECT_EQ(f.delayMs, 1500u);
         }},
        {"statusBits:COMMAND:CMD_TEST:bits=0x11",
         [](const fault_t& f) {
             EXPECT_EQ(f.command, CMD_TEST);
             EXPECT_EQ(f.statusBits, 0x11);
         }},
        {"wrongType:COMMAND:CMD_SETUP:answer=DIAG",
         [](const fault_t& f) {
             EXPECT_EQ(f.command, CMD_SETUP);
             EXPECT_EQ(f.answerType, MSG_TYPE_DIAG);
         }},
        {"garbage:MOUNT_DATA:bytes=12",
         [](const fault_t& f) {
             EXPECT_EQ(f.requestType, MSG_TYPE_MOUNT_DATA);
             EXPECT_EQ(f.garbageBytes, 12u);
         }},
        {"shortFrame:COMMAND:202", [](const fault_t& f) { EXPECT_EQ(f.command, CMD_TEST); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto fault = CSimCommandLine::parseFault(c.text, error);
        // The error out-parameter is shown if a valid text is refused.
        ASSERT_TRUE(fault) << error;
        c.check(*fault);
    }
}

TEST(SimCommandLineTest, faultsThatCannotMeanAnythingAreRefused) {
    const char* bad[] = {
        "unplug:COMMAND",                  // no such kind
        "noAnswer:SETTINGS",               // no such type
        "noAnswer:12",                     // ... nor by number
        "noAnswer:COMMAND:CMD_RESET",      // no such command
        "noAnswer:SETUP:CMD_FLAGS",        // commands belong to COMMAND requests
        "noAnswer:COMMAND:first=0",        // the first 0 is nothing
        "noAnswer:COMMAND:every=x",        //
        "noAnswer:COMMAND:ms=100",         // only a delay has a length
        "delay:COMMAND",                   // ... and needs one
        "garbage:COMMAND:bits=8",          // bits belong to statusBits
        "statusBits:COMMAND:bytes=3",      // bytes belong to garbage
        "wrongType:COMMAND:answer=SOUND",  //
        "noAnswer:COMMAND:CMD_DIAG:oops",  // not key=value
        "noAnswer:COMMAND:size=3",         // unknown setting
    };
    // Each text must be refused and must also leave a non-empty reason.
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(CSimCommandLine::parseFault(text, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
