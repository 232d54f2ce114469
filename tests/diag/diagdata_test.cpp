/*
 * Tests the diagnostic sample buffer. add appends a sample, and a buffer holding 501 drops its 250
 * oldest on the next add. getLast copies the newest sample only when there is one, and copyRange
 * appends an index range. A writer and a reader thread can call these at once.
 */
#include "diag/diagdata.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The period field numbers each sample, so its position can be checked after copying.
diag_t sampleNumbered(uint16_t n) {
    diag_t s{};
    s.period = n;
    return s;
}

TEST(DiagData, the502ndSampleDropsThe250Oldest) {
    CDiagData data;
    for (uint16_t i = 0; i < 501; ++i) {
        data.add(sampleNumbered(i));
    }
    EXPECT_EQ(data.count(), 501u);
    data.add(sampleNumbered(501));
    // 501 + 1 - 250 = 252 samples remain, with periods 250 to 501.
    EXPECT_EQ(data.count(), 252u);
    std::vector<diag_t> all;
    data.copyRange(all, 0, 1000);
    ASSERT_EQ(all.size(), 252u);
    EXPECT_EQ(all.front().period, 250);
    EXPECT_EQ(all.back().period, 501);
}

TEST(DiagData, getLastOnEmptyLeavesTheSampleUntouched) {
    CDiagData data;
    diag_t s = sampleNumbered(77);
    EXPECT_FALSE(data.getLast(s));
    EXPECT_EQ(s.period, 77);
    data.add(sampleNumbered(1));
    data.add(sampleNumbered(2));
    EXPECT_TRUE(data.getLast(s));
    EXPECT_EQ(s.period, 2);
    data.clear();
    EXPECT_EQ(data.count(), 0u);
}

TEST(DiagData, copyRangeAppendsOnlyWhatExists) {
    // from is inclusive and to exclusive, clipped to what is held. 10 to 100 of 50 samples gives
    // indices 10..49, which is 40 samples. A from at or past the end, or after to, gives none.
    struct rangeCase_t {
        uint16_t held;
        size_t from, to, expected;
    } cases[] = {
        {5, 10, 100, 0}, {50, 10, 100, 40}, {50, 50, 100, 0}, {50, 0, 3, 3}, {50, 20, 10, 0}};
    for (const auto& c : cases) {
        CDiagData data;
        for (uint16_t i = 0; i < c.held; ++i) {
            data.add(sampleNumbered(i));
        }
        // The output already holds one sample, so copied samples must be appended after it rather
        // than replace it.
        std::vector<diag_t> out{sampleNumbered(999)};
        data.copyRange(out, c.from, c.to);
        ASSERT_EQ(out.size(), 1 + c.expected) << c.held << " " << c.from << " " << c.to;
        if (c.expected > 0) {
            EXPECT_EQ(out[1].period, c.from);
            EXPECT_EQ(out.back().period, c.from + c.expected - 1);
        }
    }
}

TEST(DiagData, concurrentWriterAndReadersSeeWholeSamples) {
    CDiagData data;
    std::thread writer([&] {
        for (uint16_t i = 0; i < 5000; ++i) {
            diag_t s{};
            s.period = i;
            // The same value in the first and last fields shows whether a reader got one whole
            // sample.
            s.inj[15].correction = i;
            data.add(s);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        diag_t s{};
        if (data.getLast(s)) {
            ASSERT_EQ(s.period, s.inj[15].correction);
        }
        // Even mid-write, the count never goes above 501.
        ASSERT_LE(data.count(), 501u);
    }
    writer.join();
    EXPECT_LE(data.count(), 501u);
}

}  // namespace
