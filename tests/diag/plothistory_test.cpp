/*
 * Tests the plot history. Each appended sample becomes a row of converted values at a time, and
 * only the rows inside the time window are kept. A time that goes back is refused, and nearest
 * finds the row closest to a given time.
 */
#include "diag/plothistory.h"

#include <gtest/gtest.h>

namespace {

// Channel 1's entry is inj[2] with correction 40, so its petrol time is 120 × 0.025 = 3.0 ms and
// its LPG time (120 + 40) × 0.025 = 4.0 ms.
diag_t sampleOf(uint16_t period, uint16_t channel1Petrol) {
    diag_t sample{};
    sample.period = period;
    sample.pressure = 100;
    sample.inj[2].time = channel1Petrol;
    sample.inj[2].correction = 40;
    return sample;
}

TEST(PlotHistory, rowsHoldTheConvertedValuesAndOnlyTheWindowIsKept) {
    // Two channels add four series to the fixed ones, a petrol and an LPG series each; the window
    // is 10 s.
    CPlotHistory history(2, 10.0);
    EXPECT_EQ(history.seriesCount(), CPlotHistory::FIXED_COUNT + 4);
    // 15 samples a second for 30 s: only the last 10 s stay.
    for (int i = 0; i < 450; ++i) {
        ASSERT_TRUE(history.append(i / 15.0, sampleOf(2000, 120)));
    }
    // Times run from 0 to 449/15 s. Rows from 299/15 s on lie within 10 s of the last one, which
    // gives 449 - 299 + 1 = 151 rows.
    EXPECT_EQ(history.size(), 151u);
    EXPECT_GE(history.timeAt(0), history.timeAt(history.size() - 1) - 10.0);
    EXPECT_EQ(history.valueAt(0, CPlotHistory::RPM), 2400);
    EXPECT_EQ(history.valueAt(0, CPlotHistory::petrolSeries(1)), 3.0);
    EXPECT_EQ(history.valueAt(0, CPlotHistory::lpgSeries(1)), 4.0);
    // Channel 0's entries have zero time, so its LPG series is 0.
    EXPECT_EQ(history.valueAt(0, CPlotHistory::lpgSeries(0)), 0.0);
}

TEST(PlotHistory, nearestRowAndTimeGoingBackIsRefused) {
    CPlotHistory history(1);
    // An empty history answers row 0.
    EXPECT_EQ(history.nearest(5), 0u);
    history.append(1.0, sampleOf(2000, 0));
    history.append(2.0, sampleOf(1000, 0));
    history.append(4.0, sampleOf(0, 0));
    EXPECT_FALSE(history.append(3.0, sampleOf(0, 0)));
    // With rows at times 1, 2 and 4, 1.6 and 2.9 are closer to 2, and 3.1 is closer to 4. Times
    // outside the rows go to the ends.
    const struct {
        double t;
        size_t row;
    } cases[] = {{-1, 0}, {1.4, 0}, {1.6, 1}, {2.9, 1}, {3.1, 2}, {99, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(history.nearest(c.t), c.row) << c.t;
    }
    EXPECT_EQ(history.valueAt(1, CPlotHistory::RPM), 4800);
}

}  // namespace
