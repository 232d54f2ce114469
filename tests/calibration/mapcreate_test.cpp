/*
 * Exercises CMapCreate on a CLPGDevice with no controller attached. Samples are placed in the
 * device's diagnostic buffer or handed to addSample directly. The gathered map, the chart-refresh
 * return value and the errors seen by the recording hooks are then checked. startDriving judges
 * the vacuum sensor by the newest buffered sample, so each start first adds one.
 */
#include "calibration/mapcreate.h"

#include <gtest/gtest.h>

#include "support/recordinghooks.h"

namespace {

// A sensor reading of 40 kPa gives 101 − 40 = 61 kPa of vacuum, which falls in bin 30 as asserted
// below.
constexpr uint8_t VACUUM_61_KPA = 51;  // sensor 40 kPa

// Mode 2 is petrol, and any other mode is gathered as LPG. The petrol time is given in ticks on
// the first injector.
diag_t sampleOf(uint8_t mode, uint16_t petrolTicks, uint8_t vacuumRaw = VACUUM_61_KPA) {
    diag_t sample{};
    sample.mode = mode;
    sample.inj[0].time = petrolTicks;
    sample.vacuum = vacuumRaw;
    return sample;
}

class MapCreateTest : public ::testing::Test {
  protected:
    void SetUp() override { device.setHooks(&hooks); }

    // The added sample becomes the newest one, and that is what startDriving checks.
    bool startWithNewest(uint8_t vacuumRaw) {
        device.diagData().add(sampleOf(2, 100, vacuumRaw));
        return create.startDriving();
    }

    CRecordingHooks hooks;
    CLPGDevice device;
    CMapCreate create{device};
};

const char* const SENSOR_MISSING =
    "Błąd dodatkowego czujnika podciśnienia!\nMożliwe że jest niepodłączony.";

}  // namespace

// An empty buffer fails with the same error as a byte below five.
TEST_F(MapCreateTest, aVacuumSensorByteBelowFiveRefusesToStart) {
    EXPECT_FALSE(create.startDriving());  // no sample at all
    EXPECT_FALSE(startWithNewest(4));
    EXPECT_FALSE(create.isDriving());
    EXPECT_EQ(hooks.errors(), (std::vector<std::string>{SENSOR_MISSING, SENSOR_MISSING}));
    hooks.clear();
    EXPECT_TRUE(startWithNewest(5));
    EXPECT_TRUE(create.isDriving());
    EXPECT_TRUE(hooks.errors().empty());
}

TEST_F(MapCreateTest, onlyPetrolTimesAboveOneMillisecondAreGathered) {
    ASSERT_TRUE(startWithNewest(VACUUM_61_KPA));
    const std::optional<int> bin = CInjectionMap::binOf(CMapCreate::vacuumOf(sampleOf(2, 0)));
    ASSERT_EQ(bin, 30);
    struct row_t {
        uint16_t ticks;
        bool gathered;
        double value;
    };
    const row_t rows[] = {{40, false, 0}, {41, false, 0}, {42, true, 1.1}, {400, true, 10.0}};
    for (const row_t& row : rows) {
        const int before = create.map().petrolCell(*bin).count;
        create.addSample(sampleOf(2, row.ticks));
        const mapCell_t& cell = create.map().petrolCell(*bin);
        EXPECT_EQ(cell.count, before + (row.gathered ? 1 : 0)) << row.ticks;
        if (row.gathered) {
            EXPECT_DOUBLE_EQ(cell.values.back(), row.value) << row.ticks;
        }
    }
    create.addSample(sampleOf(3, 200));
    create.addSample(sampleOf(5, 200));  // every mode but 2 is LPG
    EXPECT_EQ(create.map().lpgCell(*bin).count, 2);
}

TEST_F(MapCreateTest, theChartRefreshesEveryTenthTickWithABin) {
    ASSERT_TRUE(startWithNewest(VACUUM_61_KPA));
    // The even ticks carry 100 ticks of petrol time and are gathered, 12 of them. The odd ticks
    // are too short to be gathered but still count toward a refresh, so 25 in-bin ticks refresh
    // twice, at 10 and 20. Raw 255 is outside every bin.
    int refreshes = 0;
    for (int tick = 1; tick <= 25; ++tick) {
        // Short times count down too; a vacuum outside the bins does not.
        refreshes += create.addSample(sampleOf(2, tick % 2 ? 10 : 100)) ? 1 : 0;
        EXPECT_FALSE(create.addSample(sampleOf(2, 100, 255)));
    }
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(create.map().petrolCount(), 12);
}

TEST_F(MapCreateTest, stoppedItOnlyShowsTheVacuumAndANewStartClearsTheMap) {
    ASSERT_TRUE(startWithNewest(VACUUM_61_KPA));
    create.addSample(sampleOf(2, 100));
    create.stopDriving();
    create.addSample(sampleOf(2, 100, 102));  // sensor 90 kPa
    // Once stopped, the vacuum is still updated (raw 102 → 101 − 90 = 11 kPa), but the map keeps
    // its one value.
    EXPECT_NEAR(create.vacuumKpa(), 101.0 - 90.0, 1e-9);
    EXPECT_EQ(create.map().petrolCount(), 1);
    // Starting again clears what the earlier drive gathered.
    ASSERT_TRUE(startWithNewest(VACUUM_61_KPA));
    EXPECT_EQ(create.map().petrolCount(), 0);
}

TEST_F(MapCreateTest, gatherBufferedTakesEverySampleOnce) {
    ASSERT_TRUE(startWithNewest(VACUUM_61_KPA));
    device.diagData().clear();
    for (int k = 0; k < 30; ++k) {
        device.diagData().add(sampleOf(k < 20 ? 2 : 3, 100));
    }
    // Returns how many samples it took and empties the buffer, so a second call finds nothing.
    EXPECT_EQ(create.gatherBuffered(), 30u);
    EXPECT_EQ(device.diagData().count(), 0u);
    EXPECT_EQ(create.gatherBuffered(), 0u);
    EXPECT_EQ(create.map().petrolCount(), 20);
    EXPECT_EQ(create.map().lpgCount(), 10);
}
