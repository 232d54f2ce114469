/*
 * Tests playback of a recording: next hands out samples in time order and pauses at the last one,
 * while setPaused, seek and setSpeed steer the playback clock.
 */
#include "diag/replayplayer.h"

#include <gtest/gtest.h>

namespace {

// Three samples at 0, 10 and 20 ms, told apart by levels 1 to 3.
recording_t threeSamples() {
    recording_t recording;
    for (int i = 0; i < 3; ++i) {
        recordedSample_t row;
        row.timeMs = i * 10;
        row.sample.level = static_cast<uint8_t>(i + 1);
        recording.samples.push_back(row);
    }
    return recording;
}

TEST(ReplayPlayer, givesEachSampleOnceInOrderAndStopsOnTheLast) {
    CReplayPlayer player(threeSamples());
    player.setSpeed(4);
    EXPECT_EQ(player.speed(), 4);
    EXPECT_EQ(player.duration(), 20);
    for (uint8_t level = 1; level <= 3; ++level) {
        diag_t sample{};
        // Even with a large second argument, each call returns the next single sample rather than
        // skipping ahead.
        ASSERT_TRUE(player.next(sample, 2000));
        EXPECT_EQ(sample.level, level);
    }
    EXPECT_TRUE(player.paused());
    EXPECT_EQ(player.position(), 20);
    diag_t sample{};
    // Once the player has paused at the end, next gives nothing.
    EXPECT_FALSE(player.next(sample, 20));

    // Playing again after the end starts over.
    player.setPaused(false);
    ASSERT_TRUE(player.next(sample, 2000));
    EXPECT_EQ(sample.level, 1);
}

TEST(ReplayPlayer, pauseHoldsTheClockAndSeekMovesIt) {
    CReplayPlayer player(threeSamples());
    player.setPaused(true);
    diag_t sample{};
    // While paused, the clock does not move however much is passed.
    EXPECT_FALSE(player.next(sample, 30));
    EXPECT_EQ(player.position(), 0);

    player.seek(15);
    EXPECT_EQ(player.position(), 15);
    player.setPaused(false);
    // From 15 ms, the next sample is the one at 20 ms.
    ASSERT_TRUE(player.next(sample, 2000));
    EXPECT_EQ(sample.level, 3);

    // The end paused the player; a jump keeps it so, past the end it shows the last sample.
    EXPECT_TRUE(player.paused());
    // A seek past the end is clamped to the duration.
    player.seek(1000);
    EXPECT_EQ(player.position(), 20);
    player.setPaused(false);
    ASSERT_TRUE(player.next(sample, 2000));
    EXPECT_EQ(sample.level, 3);
}

}  // namespace
