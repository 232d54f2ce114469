#include "calibration/injectionmap.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using table_t = std::array<double, SETUP_TIMES_COUNT>;

// A bin whose petrol cell holds petrolMs and whose LPG cell holds the time differencePercent
// longer, count values each.
void fillBin(CInjectionMap& map, int bin, double petrolMs, double differencePercent,
             int count = 11) {
    for (int k = 0; k < count; ++k) {
        map.addTime(bin, petrolMs, true);
        map.addTime(bin, petrolMs * (1 + differencePercent / 100), false);
    }
}

}  // namespace

TEST(InjectionMapTest, binOfTruncatesTowardZeroAndKeepsZeroToFortyNine) {
    struct row_t {
        double kPa;
        std::optional<int> bin;
    };
    const row_t rows[] = {{99.5, 49}, {100, std::nullopt}, {250, std::nullopt}, {-1.5, 0},
                          {-1.99, 0}, {-2, std::nullopt},  {1.99, 0},           {2, 1},
                          {0, 0},     {97.9, 48}};
    for (const row_t& row : rows) {
        EXPECT_EQ(CInjectionMap::binOf(row.kPa), row.bin) << row.kPa;
    }
}

TEST(InjectionMapTest, addTimeKeepsCountAndMeanOfTheWholeList) {
    CInjectionMap map;
    map.addTime(7, 2.0, true);
    map.addTime(7, 4.0, true);
    map.addTime(7, 9.0, false);
    map.addTime(50, 9.0, false);  // no such bin: ignored
    EXPECT_EQ(map.petrolCell(7).count, 2);
    EXPECT_DOUBLE_EQ(map.petrolCell(7).mean, 3.0);
    EXPECT_EQ(map.lpgCell(7).count, 1);
    EXPECT_EQ(map.lpgCount(), 1);
    map.resetMap();
    EXPECT_EQ(map.petrolCell(7).count, 0);
    EXPECT_EQ(map.petrolCell(7).mean, 0);
    EXPECT_TRUE(map.petrolCell(7).values.empty());
}

TEST(InjectionMapTest, plotPointsNeedSixValuesAndSkipFarOnes) {
    CInjectionMap map;
    for (int k = 0; k < 5; ++k) {
        map.addTime(3, 5.0, true);  // five: not plotted
        map.addTime(4, 5.0, false);
    }
    map.addTime(4, 5.0, false);  // six LPG values in bin 4
    map.addTime(4, 9.0, false);  // far from the mean 5.57: no point
    const std::vector<mapPoint_t> points = map.plotPoints();
    ASSERT_EQ(points.size(), 6u);
    for (const mapPoint_t& p : points) {
        EXPECT_EQ(p.x, 9);  // 2i + 1 for LPG
        EXPECT_EQ(p.y, 5.0);
        EXPECT_EQ(p.series, 1);
    }
}

TEST(InjectionMapTest, gapsTakeTheNextSlotAndTheEndsTheOuterMeasuredSlots) {
    CInjectionMap map;
    fillBin(map, 10, 3.5, 10);   // slot 3
    fillBin(map, 12, 4.5, 20);   // slot 4
    fillBin(map, 14, 5.5, -10);  // slot 5
    fillBin(map, 16, 6.5, 5);    // slot 6
    table_t table{};
    map.computeCorrections(table);
    // Before smoothing 10 10 10 | 10 20 -10 5 | 5 ... 5.
    const table_t expected{10, 10, 10, 13, 7, 5, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(table, expected);
}

TEST(InjectionMapTest, correctionsAddToTheTableAndStayWithinTwentyFive) {
    CInjectionMap map;
    fillBin(map, 10, 3.5, 40);    // limited to 25 in the slot
    fillBin(map, 30, 12.5, -10);  // slot 12
    table_t table{};
    table[0] = 20;
    table[12] = -20;
    table[19] = -25;
    map.computeCorrections(table);
    EXPECT_EQ(table[0], 25);    // 20 + 25
    EXPECT_EQ(table[3], 13);    // (25 + 25 - 10) / 3: the slot was limited before smoothing
    EXPECT_EQ(table[12], -25);  // -20 - 10
    EXPECT_EQ(table[19], -25);  // -25 - 10
    for (double entry : table) {
        EXPECT_LE(entry, 25);
        EXPECT_GE(entry, -25);
    }
    // The map is only read: the same corrections a second time add again.
    table_t again{};
    map.computeCorrections(again);
    map.computeCorrections(again);
    EXPECT_EQ(again[3], 25);
    EXPECT_EQ(again[12], -20);
}

TEST(InjectionMapTest, thinCellsFarValuesAndOneSidedBinsCountAsTheyShould) {
    {
        // Ten values per cell are not enough: nothing changes.
        CInjectionMap map;
        fillBin(map, 10, 3.5, 10, 10);
        table_t table{};
        table[5] = 3;
        map.computeCorrections(table);
        table_t unchanged{};
        unchanged[5] = 3;
        EXPECT_EQ(table, unchanged);
        EXPECT_TRUE(map.confidence().thin);
    }
    {
        // Values beyond 15 % of the cell's mean are left out of P and L.
        CInjectionMap map;
        fillBin(map, 10, 4.0, 10);
        map.addTime(10, 8.0, false);  // mean 4.6; 8.0 is far off
        table_t table{};
        map.computeCorrections(table);
        EXPECT_EQ(table[4], 10);
    }
    {
        // A bin with petrol data only adds a 0 to its slot and halves that slot's mean.
        CInjectionMap map;
        fillBin(map, 10, 4.2, 10);
        for (int k = 0; k < 11; ++k) {
            map.addTime(11, 4.6, true);
        }
        table_t table{};
        map.computeCorrections(table);
        EXPECT_EQ(table[4], 5);
    }
}

TEST(InjectionMapTest, confidenceSaysWhatBacksEachSlot) {
    CInjectionMap map;
    fillBin(map, 10, 3.5, 10, 12);
    fillBin(map, 11, 3.7, 10, 12);
    fillBin(map, 14, 5.5, 4);
    const mapConfidence_t confidence = map.confidence();
    const slotConfidence_t& slot3 = confidence.bands[3];
    EXPECT_EQ(slot3.bins, 2);
    EXPECT_EQ(slot3.samples, 48);
    EXPECT_EQ(slot3.vacuumFromKpa, 20);
    EXPECT_EQ(slot3.vacuumToKpa, 24);
    EXPECT_FALSE(slot3.extrapolated);
    EXPECT_EQ(slot3.correction, 8);                 // smoothed with the filled slot 4
    EXPECT_TRUE(confidence.bands[4].extrapolated);  // gap filled from slot 5
    EXPECT_EQ(confidence.bands[4].bins, 0);
    EXPECT_FALSE(confidence.bands[5].extrapolated);
    EXPECT_TRUE(confidence.bands[19].extrapolated);
    EXPECT_EQ(confidence.usableBins, 3);
    EXPECT_EQ(confidence.measuredSlots, 2);
    EXPECT_TRUE(confidence.thin);
    // The corrections shown are the ones written.
    table_t table{};
    map.computeCorrections(table);
    for (size_t j = 0; j < table.size(); ++j) {
        EXPECT_EQ(table[j], confidence.bands[j].correction) << j;
    }
}

TEST(InjectionMapTest, anEmptyMapChangesNothingAndIsThin) {
    CInjectionMap map;
    table_t table{};
    table[7] = -4;
    const table_t before = table;
    map.computeCorrections(table);
    EXPECT_EQ(table, before);
    const mapConfidence_t confidence = map.confidence();
    EXPECT_TRUE(confidence.thin);
    EXPECT_EQ(confidence.usableBins, 0);
    for (const slotConfidence_t& slot : confidence.bands) {
        EXPECT_FALSE(slot.extrapolated);
    }
}
