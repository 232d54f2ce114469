#include "data/settingshistory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "multilang/translate.h"
#include "support/scopedenv.h"

namespace {

TEST(SettingsHistory, snapshotsAreListedNewestFirstWithTheirOperationAndRecord) {
    CTempDir root;
    const CSettingsHistory history("AB/12", root.path());
    EXPECT_EQ(history.folder().filename(), "AB_12");
    settings_t record;
    for (int i = 0; i < 3; ++i) {
        record.m_switchRPM = 1000 + i;
        ASSERT_TRUE(history.store(record, i == 2 ? "level-sensor" : "settings",
                                  {{"m_levelSensor[1]", "7"}}));
    }
    const auto snapshots = history.list();
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0].operation, "level-sensor");
    EXPECT_EQ(snapshots[2].operation, "settings");
    EXPECT_EQ(snapshots[0].time.size(), 19u);
    settings_t newest;
    ASSERT_TRUE(readSettingsFile(snapshots[0].path.string(), newest));
    EXPECT_EQ(newest.m_switchRPM, 1002);
    CSettingsFile file;
    ASSERT_TRUE(file.open(snapshots[0].path.string(), false));
    std::string level;
    ASSERT_TRUE(file.readText("m_levelSensor[1]", level));
    EXPECT_EQ(level, "7");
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
    EXPECT_FALSE(plain.thresholds.has_value());
}

TEST(SettingsHistory, theSizeLimitDropsTheOldestButNeverTheFirstSnapshot) {
    CTempDir root;
    const CSettingsHistory history("SIM1", root.path());
    settings_t record;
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
    EXPECT_EQ(kept, (std::vector<double>{1007, 1006, 1000}));
}

TEST(SettingsHistory, aSnapshotThatCannotBeWrittenFailsAndLeavesNothing) {
    CTempDir root;
    std::ofstream(root.path() / "SIM1") << "a file, not a folder";
    const CSettingsHistory history("SIM1", root.path());
    EXPECT_FALSE(history.store(settings_t{}, "settings"));
    EXPECT_TRUE(history.list().empty());
}

TEST(SettingsDiff, differencesUseThePagesNamesAndIgnoreRoundingTheControllerCannotHold) {
    setCurrentLanguage(0);
    settings_t before;
    settings_t after = before;
    after.m_switchRPM = 1200.1;  // the same engine period in the controller
    after.m_devInfo.m_serial = "OTHER";
    EXPECT_TRUE(CSettingsDiff::compare(before, after).empty());
    after.m_switchRPM = 2000;
    after.m_setupTimes[19] = -5;
    after.m_behaviorFlags =
        static_cast<uint8_t>(before.m_behaviorFlags & ~BEHAVIOR_INJECTOR_WARMING);
    after.m_devInfo.m_engine = "1998";
    const auto changes = CSettingsDiff::compare(before, after);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].field, "Obroty przełączania");
    EXPECT_EQ(changes[0].before, "1200");
    EXPECT_EQ(changes[0].after, "2000");
    EXPECT_EQ(changes[1].field, "Rozgrzewanie wtryskiwaczy LPG");
    EXPECT_EQ(changes[1].after, "wyłączone");
    EXPECT_EQ(changes[2].field, "Korekta czasów [%] 19+ ms");
    EXPECT_EQ(CSettingsDiff::compare(before, after, true).back().after, "1998");
    setCurrentLanguage(1);
    EXPECT_EQ(CSettingsDiff::compare(before, after)[1].after, "off");
    EXPECT_EQ(CSettingsDiff::describe({}), "No differences.");
    setCurrentLanguage(0);
}

}  // namespace
