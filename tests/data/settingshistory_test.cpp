/*
 * Tests the per-controller settings history and the settings diff. CSettingsHistory stores each
 * snapshot as a settings file in a folder named after the controller. It lists snapshots newest
 * first, finds them by identifier, and trims them to a size limit while keeping the first one.
 * read and thresholdLines turn a snapshot's level-sensor lines into thresholds and back.
 * CSettingsDiff compares two records field by field, names each change with the pages' labels in
 * the current language, and explains single keys. Tests that change the language set it back at
 * their end, so later tests start from the same one.
 */
#include "data/settingshistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "multilang/translate.h"
#include "support/scopedenv.h"

namespace {

TEST(SettingsHistory, snapshotsAreListedNewestFirstWithTheirOperationAndRecord) {
    CTempDir root;
    const CSettingsHistory history("AB/12", root.path());
    // The '/' in the controller name becomes '_' in the folder name, so the name opens no
    // subfolder below the root.
    EXPECT_EQ(history.folder().filename(), "AB_12");
    settings_t record;
    for (int i = 0; i < 3; ++i) {
        record.m_switchRPM = 1000 + i;
        // Only the third store (i == 2) carries the level-sensor operation; every store also
        // writes the extra line given in the list.
        ASSERT_TRUE(history.store(record, i == 2 ? "level-sensor" : "settings",
                                  {{"m_levelSensor[1]", "7"}}));
    }
    const auto snapshots = history.list();
    ASSERT_EQ(snapshots.size(), 3u);
    // Newest first: index 0 is the last store and index 2 the first.
    EXPECT_EQ(snapshots[0].operation, "level-sensor");
    EXPECT_EQ(snapshots[2].operation, "settings");
    // The time is shown to the second, 19 characters in the form checked by the earlier-runs test
    // below.
    EXPECT_EQ(snapshots[0].time.size(), 19u);
    settings_t newest;
    ASSERT_TRUE(readSettingsFile(snapshots[0].path.string(), newest));
    EXPECT_EQ(newest.m_switchRPM, 1002);
    // The extra line sits in the snapshot file beside the record and reads back as text under its
    // key.
    CSettingsFile file;
    ASSERT_TRUE(file.open(snapshots[0].path.string(), false));
    std::string level;
    ASSERT_TRUE(file.readText("m_levelSensor[1]", level));
    EXPECT_EQ(level, "7");
}

TEST(SettingsHistory, aSnapshotKeepsItsIdentifierWhateverIsStoredOrDroppedAfterIt) {
    CTempDir root;
    const CSettingsHistory history("SIM1", root.path());
    settings_t record;
    const uintmax_t limit = 5 * 1024;  // room for a few snapshots only
    // The first store of a history is the state as found; later stores under this small limit push
    // older snapshots out.
    ASSERT_TRUE(history.store(record, "settings", {}, limit));
    const snapshot_t first = history.list().front();
    record.m_switchRPM = 1500;
    ASSERT_TRUE(history.store(record, "load", {}, limit));
    const snapshot_t second = history.list().front();
    // Two stores made one after the other still get distinct identifiers.
    EXPECT_NE(first.id, second.id);
    for (int i = 0; i < 6; ++i) {
        record.m_switchRPM = 2000 + i;
        ASSERT_TRUE(history.store(record, "settings", {}, limit));
    }
    const auto snapshots = history.list();
    // The first one stays, marked, under the same identifier; the second was dropped and its
    // identifier names nothing rather than another state.
    EXPECT_TRUE(snapshots.back().asFound);
    EXPECT_EQ(snapshots.back().id, first.id);
    EXPECT_EQ(std::count_if(snapshots.begin(), snapshots.end(),
                            [](const snapshot_t& s) { return s.asFound; }),
              1);
    // find goes by identifier alone, so the kept first snapshot is reached at the same path after
    // all the drops around it.
    const auto found = history.find(first.id);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, first.path);
    EXPECT_TRUE(found->asFound);
    settings_t stored;
    ASSERT_TRUE(readSettingsFile(found->path.string(), stored));
    // 1200 is the default m_switchRPM that the first store was given, not any value stored after
    // it.
    EXPECT_EQ(stored.m_switchRPM, 1200);
    // The second snapshot can only be expected gone when the limit actually dropped something;
    // with all eight kept it would still be there.
    if (snapshots.size() < 8) {
        EXPECT_FALSE(history.find(second.id).has_value());
    }
    // An empty or unknown identifier finds nothing rather than a nearest match.
    EXPECT_FALSE(history.find("").has_value());
    EXPECT_FALSE(history.find("3").has_value());
}

TEST(SettingsHistory, snapshotFilesOfEarlierRunsKeepTheirNamesAsIdentifiers) {
    CTempDir root;
    const CSettingsHistory history("SIM1", root.path());
    // The files are written straight into the folder, as an earlier run would have left them,
    // without going through store.
    std::filesystem::create_directories(history.folder());
    ASSERT_TRUE(writeSettingsFile(
        (history.folder() / "2026-12-01_08-00-00.250_settings.ssf").string(), settings_t{}));
    // The operation follows the identifier after an underscore and ends at the .ssf extension; the
    // trailing 'z' makes this identifier sort after the other one.
    ASSERT_TRUE(writeSettingsFile((history.folder() / "2026-12-01_08-00-00.250z_load.ssf").string(),
                                  settings_t{}));
    const auto snapshots = history.list();
    ASSERT_EQ(snapshots.size(), 2u);
    // The 'z' identifier sorts later, so it is listed first and is not the as-found snapshot.
    EXPECT_EQ(snapshots[0].id, "2026-12-01_08-00-00.250z");
    EXPECT_EQ(snapshots[0].operation, "load");
    EXPECT_FALSE(snapshots[0].asFound);
    EXPECT_EQ(snapshots[1].id, "2026-12-01_08-00-00.250");
    // The time comes from the identifier: its underscore becomes a space, the time part's dashes
    // become colons, and the fraction of a second is dropped.
    EXPECT_EQ(snapshots[1].time, "2026-12-01 08:00:00");
    // The oldest snapshot in the folder is marked as found even though store never wrote it.
    EXPECT_TRUE(snapshots[1].asFound);
    EXPECT_EQ(history.find("2026-12-01_08-00-00.250z")->operation, "load");
}

TEST(SettingsHistory, thresholdLinesKeepTheControllersBlockOrderAndReadBackAsT1ToT4) {
    CTempDir root;
    const CSettingsHistory history("SIM1", root.path());
    // Line n holds byte n - 1 of the sensor block, T4 first, as snapshots always have.
    ASSERT_TRUE(history.store(settings_t{}, "level-sensor",
                              {{"m_levelSensor[1]", "10"},
                               {"m_levelSensor[2]", "20"},
                               {"m_levelSensor[3]", "30"},
                               {"m_levelSensor[4]", "40"}}));
    ASSERT_TRUE(history.store(settings_t{}, "settings"));
    const auto snapshots = history.list();
    snapshotContent_t level;
    // snapshots[1] is the level-sensor store, because the plain store came after it.
    ASSERT_TRUE(CSettingsHistory::read(snapshots[1].path, level));
    ASSERT_TRUE(level.thresholds.has_value());
    EXPECT_EQ(*level.thresholds, (snapshotThresholds_t{40, 30, 20, 10}));
    EXPECT_EQ(CSettingsHistory::thresholdLines(*level.thresholds),
              (snapshotLines_t{{"m_levelSensor[1]", "10"},
                               {"m_levelSensor[2]", "20"},
                               {"m_levelSensor[3]", "30"},
                               {"m_levelSensor[4]", "40"}}));
    snapshotContent_t plain;
    ASSERT_TRUE(CSettingsHistory::read(snapshots[0].path, plain));
    // A snapshot without level-sensor lines gives no thresholds at all, not zeros.
    EXPECT_FALSE(plain.thresholds.has_value());
}

TEST(SettingsHistory, theSizeLimitDropsTheOldestButNeverTheFirstSnapshot) {
    CTempDir root;
    const CSettingsHistory history("SIM1", root.path());
    settings_t record;
    // One snapshot's size is measured in a separate history, so the limit below can be counted in
    // files.
    const uintmax_t oneFile = [&] {
        CTempDir probe;
        const CSettingsHistory one("P", probe.path());
        one.store(record, "settings");
        return std::filesystem::file_size(one.list().front().path);
    }();
    // Room for three snapshots.
    const uintmax_t limit = oneFile * 3 + oneFile / 2;
    for (int i = 0; i < 8; ++i) {
        record.m_switchRPM = 1000 + i;
        ASSERT_TRUE(history.store(record, "settings", {}, limit));
    }
    const auto snapshots = history.list();
    ASSERT_EQ(snapshots.size(), 3u);
    std::vector<double> kept;
    for (const snapshot_t& snapshot : snapshots) {
        settings_t stored;
        ASSERT_TRUE(readSettingsFile(snapshot.path.string(), stored));
        kept.push_back(stored.m_switchRPM);
    }
    // The two newest stores are kept, plus the first, which the limit never removes; the five in
    // between were dropped oldest first.
    EXPECT_EQ(kept, (std::vector<double>{1007, 1006, 1000}));
}

TEST(SettingsHistory, aSnapshotThatCannotBeWrittenFailsAndLeavesNothing) {
    CTempDir root;
    // A plain file where the controller's folder should be makes creating the folder fail.
    std::ofstream(root.path() / "SIM1") << "a file, not a folder";
    const CSettingsHistory history("SIM1", root.path());
    EXPECT_FALSE(history.store(settings_t{}, "settings"));
    // A failed store leaves no snapshot behind for list to report.
    EXPECT_TRUE(history.list().empty());
}

TEST(SettingsDiff, differencesUseThePagesNamesAndIgnoreRoundingTheControllerCannotHold) {
    // Language 0 is the one whose labels the expectations below spell.
    setCurrentLanguage(0);
    settings_t before;
    settings_t after = before;
    after.m_switchRPM = 1200.1;  // the same engine period in the controller
    // A different serial alone gives no difference either.
    after.m_devInfo.m_serial = "OTHER";
    EXPECT_TRUE(CSettingsDiff::compare(before, after).empty());
    after.m_switchRPM = 2000;
    after.m_setupTimes[19] = -5;
    // Clearing the warming bit changes a switch, which is reported in words rather than as a
    // number.
    after.m_behaviorFlags =
        static_cast<uint8_t>(before.m_behaviorFlags & ~BEHAVIOR_INJECTOR_WARMING);
    after.m_devInfo.m_engine = "1998";
    const auto changes = CSettingsDiff::compare(before, after);
    // Three changes come in the pages' order: switching RPM, the warming switch, then the
    // setup-time correction. The engine is left out without the third argument.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].field, "Obroty przełączania");
    // Values are written as settings numbers are, so 1200 carries no decimals.
    EXPECT_EQ(changes[0].before, "1200");
    EXPECT_EQ(changes[0].after, "2000");
    EXPECT_EQ(changes[1].field, "Rozgrzewanie wtryskiwaczy LPG");
    EXPECT_EQ(changes[1].after, "wyłączone");
    // m_setupTimes[19] carries the label of the 19+ ms column.
    EXPECT_EQ(changes[2].field, "Korekta czasów [%] 19+ ms");
    // With the third argument true, the mounting data join the list at its end.
    EXPECT_EQ(CSettingsDiff::compare(before, after, true).back().after, "1998");
    setCurrentLanguage(1);
    // The same change read in language 1 gives the English word for the switch.
    EXPECT_EQ(CSettingsDiff::compare(before, after)[1].after, "off");
    EXPECT_EQ(CSettingsDiff::describe({}), "No differences.");
    // Restores language 0 for the tests that follow.
    setCurrentLanguage(0);
}

}  // namespace

namespace {

TEST(SettingsDiff, everyNameOfTheDifferencesListIsInTheChosenLanguage) {
    settings_t record;
    record.m_devInfo.m_engine = "1598";
    // The English names are the baseline that every other language must differ from, field by
    // field.
    setCurrentLanguage(LANG_EN);
    const auto english = CSettingsDiff::list(record, true);
    for (int language : {LANG_RU, LANG_IT, LANG_DE}) {
        setCurrentLanguage(language);
        const auto names = CSettingsDiff::list(record, true);
        // Each language lists the same fields in the same order, so index i names the same field
        // in both lists.
        ASSERT_EQ(names.size(), english.size());
        for (size_t i = 0; i < names.size(); ++i) {
            // A name equal to the English one would be a label left untranslated.
            EXPECT_NE(names[i].field, english[i].field) << language << ": " << names[i].field;
        }
    }
    setCurrentLanguage(LANG_DE);
    // A choice is said in the language too.
    EXPECT_NE(CSettingsDiff::explain(record, "m_behaviorFlags").find("Summersignal: Erweitert"),
              std::string::npos)
        << CSettingsDiff::explain(record, "m_behaviorFlags");
    // Leaves the language at LANG_PL for later tests.
    setCurrentLanguage(LANG_PL);
}

TEST(SettingsDiff, aKeyIsExplainedByThePagesNamesWithChoicesAndSwitchesInWords) {
    setCurrentLanguage(LANG_EN);
    settings_t record;
    // A plain number is explained by its page label only, without its value.
    EXPECT_EQ(CSettingsDiff::explain(record, "m_switchRPM"), "Switching RPM");
    // Index 20 carries the same 19+ ms label as index 19 in the test above.
    EXPECT_EQ(CSettingsDiff::explain(record, "m_setupTimes[20]"),
              "Setup times correction [%] 19+ ms");
    // A flags byte is explained as each switch with its current choice, the switches joined by ';
    // '.
    const std::string flags = CSettingsDiff::explain(record, "m_behaviorFlags");
    EXPECT_NE(flags.find("LPG injectors warming: "), std::string::npos) << flags;
    EXPECT_NE(flags.find("; Buzzer signalling: "), std::string::npos) << flags;
    EXPECT_EQ(CSettingsDiff::explain(record, "m_devInfo.m_engine"), "Engine capacity [cm3]");
    // A key that has no page label explains to an empty string.
    EXPECT_EQ(CSettingsDiff::explain(record, "m_devInfo.m_flags.flags1"), "");
    // The mounting data are among the differences when asked for.
    settings_t other = record;
    other.m_devInfo.m_engine = "1400";
    // Without the third argument, a different engine capacity is not a difference.
    EXPECT_TRUE(CSettingsDiff::compare(record, other).empty());
    const auto changes = CSettingsDiff::compare(record, other, true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].field, "Engine capacity [cm3]");
    setCurrentLanguage(LANG_PL);
}

}  // namespace
