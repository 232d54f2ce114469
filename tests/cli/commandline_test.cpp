// The command line of orven-cli: what is accepted, what is refused before the controller is
// reached, and the settings keys with their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "cli/commandline.h"
#include "cli/mountdataedit.h"
#include "cli/settingsfields.h"
#include "data/levelsensor.h"
#include "data/settingschoices.h"
#include "data/settingsfile.h"
#include "multilang/translate.h"
#include "support/scopedenv.h"

namespace {

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override { setCurrentLanguage(LANG_EN); }
    void TearDown() override { setCurrentLanguage(LANG_PL); }
};

// Each case must parse without error into the expected command. Options after the command word
// (--yes, --clear, --count=0, --csv, --field) belong to that command, while --json, --port, --com,
// --demo, --lang and --verbose come before it. Both the "--com=3" and the "--com 3" spellings are
// accepted.
TEST_F(CommandLine, acceptsEveryCommandWithItsArguments) {
    const struct {
        std::vector<std::string> args;
        cliCommand_t command;
    } cases[] = {
        {{"scan"}, cliCommand_t::scan},
        {{"--json", "info"}, cliCommand_t::info},
        {{"--port", "/dev/ttyUSB0", "settings"}, cliCommand_t::settings},
        {{"--com=3", "set", "m_switchRPM=1500", "m_setupTimes[20]=-100"}, cliCommand_t::set},
        {{"save", "car.ssf"}, cliCommand_t::save},
        {{"load", "car.ssf"}, cliCommand_t::load},
        {{"factory-reset", "--yes"}, cliCommand_t::factoryReset},
        {{"mode", "auto"}, cliCommand_t::mode},
        {{"errors", "--clear"}, cliCommand_t::errors},
        {{"--demo", "diag", "--count=0", "--csv"}, cliCommand_t::diag},
        {{"injectors", "0x0f"}, cliCommand_t::injectors},
        {{"level-sensor", "103", "106", "112", "119"}, cliCommand_t::levelSensor},
        {{"mount", "--set", "date=01/02/2024", "service=Zakład Łódź", "injsize=2.5", "engine=1598"},
         cliCommand_t::mount},
        {{"mount", "--clear", "--code", "-"}, cliCommand_t::mount},
        {{"--lang", "ru", "mount"}, cliCommand_t::mount},
        {{"--verbose", "info", "--field", "m_devInfo.m_serial"}, cliCommand_t::info},
    };
    // The last argument is streamed into failure messages so the failing case can be told apart
    // from others with the same command.
    for (const auto& c : cases) {
        const parseResult_t result = CCommandLine::parse(c.args);
        EXPECT_TRUE(result.ok) << c.args.back() << ": " << result.error;
        EXPECT_EQ(result.request.command, c.command) << c.args.back();
    }
    // set keeps its changes in command-line order, each with a pointer to its field descriptor and
    // the parsed number; -100 is accepted for the last setup time even though it is negative.
    const cliRequest_t set =
        CCommandLine::parse({"set", "m_pwm=35", "m_setupTimes[20]=-100"}).request;
    ASSERT_EQ(set.changes.size(), 2u);
    EXPECT_EQ(set.changes[0].field->key, "m_pwm");
    EXPECT_EQ(set.changes[0].value, 35);
    EXPECT_EQ(set.changes[1].value, -100);
    // The injector mask takes hexadecimal, so "0x0f" gives 15, although set refuses "m_pwm=0x20"
    // in the next test. Hex is therefore decided per command, not by a shared number reader.
    EXPECT_EQ(CCommandLine::parse({"injectors", "0x0f"}).request.mask, 15);
    EXPECT_EQ(CCommandLine::parse({"--com", "3", "diag"}).request.comNumber, 3u);
    // Without --count, diag asks for 10 samples.
    EXPECT_EQ(CCommandLine::parse({"diag"}).request.count, 10u);
    // --field also takes the "--field=key" spelling, and dotted paths reach nested device-info
    // values.
    const cliRequest_t info =
        CCommandLine::parse({"--verbose", "info", "--field=m_devInfo.m_statistic.lpg"}).request;
    EXPECT_TRUE(info.verbose);
    EXPECT_EQ(info.field, "m_devInfo.m_statistic.lpg");
    EXPECT_EQ(CCommandLine::parse({"--lang=it", "info"}).request.language, LANG_IT);
}

// Every line here must fail with a non-empty message and never reach a controller. The cases cover
// global options placed after the command, conflicting connection options, repeated options, byte
// and tick limits, whole-number fields, malformed numbers, case-sensitive keys, read-only identity
// keys, a key given twice and the mounting-data rules.
TEST_F(CommandLine, refusesWhatCannotBeRight) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"frobnicate"},
        {"--loud", "info"},
        {"info", "--field", "m_switchRPM"},  // a setting, not one of info's keys
        {"info", "--field"},
        {"settings", "--field", "m_switchRPM"},
        {"info", "--json"},  // global options go before the command
        {"info", "extra"},
        {"--port"},
        {"--port", "/dev/a", "--demo", "info"},
        {"--port", "/dev/a", "--com", "2", "info"},
        {"--com", "0", "info"},
        {"--com", "x", "info"},
        {"--lang", "fr", "info"},
        {"--json", "--json=1", "info"},
        {"set"},
        {"set", "m_switchRPM"},
        {"set", "m_rpmDivider=300"},  // a byte
        {"set", "m_rpmDivider=1.5"},  // a whole number
        {"set", "m_pwm=12abc"},       // malformed
        {"set", "m_pwm=0x20"},
        {"set", "m_pwm=inf"},
        {"set", "m_pwm=nan"},
        {"set", "m_pwm="},
        {"set", "m_pwm=101"},
        {"set", "m_mainCorr=6.4"},     // more than 255 ticks
        {"set", "m_switchDelay=128"},  // more than 255 half seconds
        {"set", "m_setupTimes[1]=156"},
        {"set", "m_setupTimes[21]=1"},
        {"set", "m_switchrpm=1500"},  // keys are case-sensitive
        {"set", "m_timeStamp=x"},     // identity
        {"set", "m_devInfo.m_mountService=x"},
        {"set", "m_pwm=30", "m_pwm=40"},
        {"save"},
        {"load", "a", "b"},
        {"factory-reset"},
        {"mode", "diesel"},
        {"mode"},
        {"diag", "--count", "-1"},
        {"diag", "--count"},
        {"diag", "--clear"},
        {"injectors", "256"},
        {"injectors", "1", "2"},
        {"level-sensor", "1", "2", "3"},
        {"level-sensor", "1", "2", "3", "256"},
        {"level-sensor", "10", "10", "20", "30"},  // equal neighbours
        {"level-sensor", "10", "20", "15", "30"},  // neither rising nor falling
        {"mount", "--set"},
        {"mount", "--set", "colour=red"},
        {"mount", "--set", "date=1/2/2024"},
        {"mount", "--set", "date=31/02/2024"},
        {"mount", "--set", "date=01/04/2004"},                   // day 0 means no date
        {"mount", "--set", "service=ABCDEFGHIJKLMNOPQRSTUVWX"},  // 24 characters
        {"mount", "--set", "injsize=12345"},
        {"mount", "--set", "engine=1\t2"},
        {"mount", "--set", "service=日本"},  // not in the controller's code page
        {"mount", "--set", "injsize=abc", "engine=-1"},
        {"mount", "--set", "injsize=0"},
        {"mount", "--set", "engine=1.6"},
        {"mount", "--set", "injsize="},
        {"mount", "--set", "engine="},
        {"mount", "--set", "service="},
        {"mount", "--set", "service=  "},
        {"mount", "--clear"},
        {"mount", "--code", "x"},
        {"mount", "--set", "--clear", "--code", "x"},
    };
    // The arguments are joined with spaces only to name the failing case in the message.
    for (const auto& args : refused) {
        const parseResult_t result = CCommandLine::parse(args);
        std::string joined;
        for (const auto& a : args) {
            joined += a + " ";
        }
        EXPECT_FALSE(result.ok) << joined;
        EXPECT_FALSE(result.error.empty()) << joined;
    }
}

// Messages repeat the offending "key=value" before the reason; a list field names each allowed
// code as "value (name)". The level-sensor message spans two lines.
TEST_F(CommandLine, refusalsNameTheReasonInTheLanguage) {
    EXPECT_EQ(CCommandLine::parse({"set", "m_pwm=300"}).error,
              "m_pwm=300: Value out of range 0..100");
    EXPECT_EQ(CCommandLine::parse({"set", "m_injectorType=300"}).error,
              "m_injectorType=300: Not one of the list's values: 1 (VALTEK 3 OHM), 4 (MATRIX), 9 "
              "(VALTEK 1 OHM)");
    EXPECT_EQ(CCommandLine::parse({"set", "m_rpmDivider=2.5"}).error,
              "m_rpmDivider=2.5: A whole number is required");
    EXPECT_EQ(CCommandLine::parse({"set", "m_pwm=5x"}).error, "m_pwm=5x: Invalid number");
    EXPECT_EQ(CCommandLine::parse({"set", "m_nothing=1"}).error, "Unknown key: m_nothing");
    EXPECT_EQ(CCommandLine::parse({"level-sensor", "1", "2", "2", "3"}).error,
              "Invalid values.\nThey should be entered in ascending or descending order.");
    // Switching language after setup shows that the message text is chosen when parse runs, not
    // fixed earlier.
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(CCommandLine::parse({"frobnicate"}).error, "Nieznane polecenie: frobnicate");
}

// --help anywhere on the line makes the parse succeed even though m_pwm=999 is out of range, so
// validation is skipped. The command word is still recorded, which lets help be shown for that
// command.
TEST_F(CommandLine, helpWinsOverTheRestOfTheLine) {
    EXPECT_TRUE(CCommandLine::parse({"--help"}).request.help);
    const parseResult_t result = CCommandLine::parse({"set", "m_pwm=999", "--help"});
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.request.help);
    EXPECT_EQ(result.request.command, cliCommand_t::set);
}

// languageOption looks only at the options before the command word. It returns -1 both for a
// --lang placed after the command and for an unknown language code.
TEST_F(CommandLine, languageIsFoundAmongTheGlobalOptionsOnly) {
    EXPECT_EQ(CCommandLine::languageOption({"--port", "/dev/x", "--lang", "de", "info"}), LANG_DE);
    EXPECT_EQ(CCommandLine::languageOption({"--lang=ru", "info"}), LANG_RU);
    EXPECT_EQ(CCommandLine::languageOption({"info", "--lang", "de"}), -1);
    EXPECT_EQ(CCommandLine::languageOption({"--lang", "xx", "info"}), -1);
}

// A default settings_t is written to disk, and each line's text up to the first tab is taken as
// its key. The field table must list exactly these keys in the same order. If a line has no tab,
// find returns npos and the whole line is used as the key.
TEST(SettingsFields, keysAreThoseOfTheSettingsFileInItsLineOrder) {
    CTempDir dir;
    const std::string path = (dir.path() / "keys.ssf").string();
    ASSERT_TRUE(writeSettingsFile(path, settings_t{}));
    std::ifstream file(path);
    std::vector<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        keys.push_back(line.substr(0, line.find('\t')));
    }
    std::vector<std::string> ours;
    for (const settingsField_t& field : CSettingsFields::all()) {
        ours.push_back(field.key);
    }
    EXPECT_EQ(ours, keys);
}

// Only settable fields are checked. Identity fields are refused by set, so their limits never
// reach the frame.
TEST(SettingsFields, everyLimitOfASettableFieldFitsTheControllersFrame) {
    // A record at a field's limits survives the settings frame unclamped: what is accepted is
    // what the controller gets.
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (!field.settable) {
            continue;
        }
        // A code chosen from a list takes only the list's values, which must fit as well.
        std::vector<double> values = {field.minimum, field.maximum};
        // For a list field the minimum and maximum are replaced by the list's own values, since a
        // code between two entries is refused anyway.
        if (const choiceList_t* list = CSettingsChoices::find(field.key)) {
            values.clear();
            for (const choiceEntry_t& entry : list->entries) {
                values.push_back(entry.value);
            }
        }
        for (const double value : values) {
            double parsed = 0;
            EXPECT_EQ(CSettingsFields::checkValue(field, formatSettingsNumber(value), parsed), "")
                << field.key << "=" << value;
            settings_t record;
            // The write and read must round-trip exactly: a limit that were clamped or rounded in
            // the record would make the read-back differ from the accepted value.
            field.write(record, parsed);
            EXPECT_EQ(field.read(record), value) << field.key;
        }
    }
}

// Only an optional sign, digits with an optional point and an optional exponent are accepted.
// Either side of the point may be empty ("5.", ".5") but not both ("."). Surrounding spaces, a
// decimal comma, hex, inf, nan and out-of-range values such as 1e999 are refused.
TEST(ParseDecimal, takesPlainNumbersOnly) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"12", true, 12},  {"-3", true, -3},    {"+0.5", true, 0.5},    {".5", true, 0.5},
                 {"5.", true, 5},   {"1e3", true, 1000}, {"1.5E-1", true, 0.15}, {"", false, 0},
                 {"-", false, 0},   {".", false, 0},     {"1e", false, 0},       {" 1", false, 0},
                 {"1 ", false, 0},  {"1,5", false, 0},   {"0x10", false, 0},     {"inf", false, 0},
                 {"nan", false, 0}, {"1e999", false, 0}, {"--1", false, 0}};
    for (const auto& c : cases) {
        // The value starts at -99 and is checked only on success, so what a failed parse leaves in
        // it is not part of the rule.
        double value = -99;
        EXPECT_EQ(parseDecimal(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// typeName matches four thresholds against named presets and falls back to "Other", translated
// ("Inny" in Polish).
TEST(LevelSensor, namesThePresetsAndOrdersTheBlockFromT4) {
    setCurrentLanguage(LANG_EN);
    EXPECT_EQ(CLevelSensor::typeName({255, 253, 249, 241}), "AEB1050");
    EXPECT_EQ(CLevelSensor::typeName({241, 249, 253, 254}), "Reserve");
    EXPECT_EQ(CLevelSensor::typeName({103, 106, 112, 119}), "90 ohm");
    EXPECT_EQ(CLevelSensor::typeName({1, 2, 3, 4}), "Other");
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(CLevelSensor::typeName({1, 2, 3, 4}), "Inny");
    // fromBlock takes the first four bytes of the block in reverse order, so {40, 100, 160, 220,
    // 1, 0} gives {220, 160, 100, 40}. The two trailing bytes play no part in the thresholds.
    EXPECT_EQ(CLevelSensor::fromBlock({40, 100, 160, 220, 1, 0}),
              (levelThresholds_t{220, 160, 100, 40}));
    // toBlock reverses the other way: thresholds {255, 253, 249, 241} put 241 first and 255 at
    // index 3.
    const auto block = CLevelSensor::toBlock({255, 253, 249, 241});
    EXPECT_EQ(block[0], 241);
    EXPECT_EQ(block[3], 255);
}

// applyTo takes the held device info, a remembered workshop name, today's date and an out-flag
// telling whether the workshop name was entered here. It returns an empty string on success or a
// message on refusal.
TEST(MountDataEdit, followsTheRulesOfTheMountingDataDialog) {
    setCurrentLanguage(LANG_EN);
    bool entered = true;
    devInfo_t held;
    held.m_mountService = "Warsztat";
    held.m_mountDate = "14/06/2019";

    // A held workshop name stays; injector size and engine must end up filled in.
    CMountDataEdit partial;
    ASSERT_EQ(partial.addItem("injsize=2.5"), "");
    devInfo_t info = held;
    // Refused because the engine size is still missing. The info must come back untouched, so a
    // refusal never half-applies the edit.
    EXPECT_NE(partial.applyTo(info, "", "01/01/2025", entered), "");
    EXPECT_EQ(info, held);  // unchanged when refused
    ASSERT_EQ(partial.addItem("engine=1598"), "");
    ASSERT_EQ(partial.applyTo(info, "Remembered", "01/01/2025", entered), "");
    EXPECT_EQ(info.m_mountService, "Warsztat");
    EXPECT_EQ(info.m_mountDate, "14/06/2019");
    EXPECT_FALSE(entered);  // the controller's name, not one entered here

    // A service name cannot replace the one the controller already holds.
    CMountDataEdit rename;
    ASSERT_EQ(rename.addItem("service=Other"), "");
    info = held;
    EXPECT_NE(rename.applyTo(info, "", "01/01/2025", entered), "");

    // A cleared controller: today's date and the remembered workshop are proposed.
    CMountDataEdit fresh;
    ASSERT_EQ(fresh.addItem("injsize=3"), "");
    ASSERT_EQ(fresh.addItem("engine=1400"), "");
    // An empty devInfo_t stands for a cleared controller: the date becomes today and the workshop
    // becomes the remembered name, which counts as entered.
    info = devInfo_t{};
    ASSERT_EQ(fresh.applyTo(info, "Remembered", "01/01/2025", entered), "");
    EXPECT_EQ(info.m_mountDate, "01/01/2025");
    EXPECT_EQ(info.m_mountService, "Remembered");
    EXPECT_TRUE(entered);

    // Limits count characters, not bytes: 22 Polish letters are accepted.
    EXPECT_EQ(CMountData::checkText("ąęółśżźćńĄĘÓŁŚŻŹĆŃąęół", 22), "");
    EXPECT_NE(CMountData::checkText("ąęółśżźćńĄĘÓŁŚŻŹĆŃąęółś", 22), "");
    // A key already added to the same edit is refused when added again.
    EXPECT_EQ(fresh.addItem("engine=1"), "Key given more than once: engine");
}

}  // namespace
