/*
 * Checks how CSessionJournal records one controller's session. It pairs each clearing of the error
 * memory with the last read before it and the first read after it. It confirms an injector mask
 * only once the controller has taken it, keeps each list to its bound and counts what it drops,
 * and starts afresh only when the serial changes. Each test calls setController first, except the
 * timestamp test, and then reads everything back through one contents() snapshot.
 */
#include "diag/sessionjournal.h"

#include <gtest/gtest.h>

namespace {

using journal_t = CSessionJournal;

// Builds an idle calibration whose correction is marked known; the tests pass distinct corrections
// so they can tell which entries survived trimming.
journal_t::calibrationEntry_t idleRun(double correctionMs) {
    journal_t::calibrationEntry_t entry;
    entry.kind = journal_t::calibration_t::idle;
    entry.correctionKnown = true;
    entry.mainCorrectionMs = correctionMs;
    return entry;
}

TEST(SessionJournal, clearingKeepsTheLastReadBeforeItAndTheFirstReadAfterIt) {
    journal_t journal;
    journal.setController("SIM1");
    // Nothing read since the start: the memory before the clearing is not known.
    journal.noteErrorsCleared();
    // This is the first read since the clearing, so it becomes that clearing's "after"; the next
    // read does not replace it.
    journal.noteErrorsRead({0, 0x02, 0, 0});
    journal.noteErrorsRead({0, 0x06, 0, 0});
    // The newest read, 0x06 in byte 1, becomes this clearing's "before".
    journal.noteErrorsCleared();
    journal.noteErrorsRead({0x01, 0, 0, 0});
    // lastErrorsRead follows the newest read whatever clearings came in between, so it holds 0x03
    // while clearing 1 keeps 0x01 as its "after".
    journal.noteErrorsRead({0x03, 0, 0, 0});

    const journal_t::contents_t contents = journal.contents();
    ASSERT_EQ(contents.clearings.size(), 2u);
    EXPECT_FALSE(contents.clearings[0].before);
    ASSERT_TRUE(contents.clearings[0].after);
    EXPECT_EQ(contents.clearings[0].after->bytes, (journal_t::errorBytes_t{0, 0x02, 0, 0}));
    ASSERT_TRUE(contents.clearings[1].before);
    EXPECT_EQ(contents.clearings[1].before->bytes, (journal_t::errorBytes_t{0, 0x06, 0, 0}));
    ASSERT_TRUE(contents.clearings[1].after);
    EXPECT_EQ(contents.clearings[1].after->bytes, (journal_t::errorBytes_t{0x01, 0, 0, 0}));
    ASSERT_TRUE(contents.lastErrorsRead);
    EXPECT_EQ(contents.lastErrorsRead->bytes, (journal_t::errorBytes_t{0x03, 0, 0, 0}));

    // Two clearings without a read between them: the second one's memory before is unknown.
    journal.noteErrorsCleared();
    // Clearing 2 takes the 0x03 read as its "before" but gets no "after", because no read follows
    // it; this clearing has no read since clearing 2, so its "before" stays empty.
    journal.noteErrorsCleared();
    const journal_t::contents_t twice = journal.contents();
    ASSERT_EQ(twice.clearings.size(), 4u);
    EXPECT_TRUE(twice.clearings[2].before);
    EXPECT_FALSE(twice.clearings[2].after);
    EXPECT_FALSE(twice.clearings[3].before);
}

TEST(SessionJournal, injectorMaskIsConfirmedOnlyWhenTheControllerTookIt) {
    journal_t journal;
    journal.setController("SIM1");
    // Sending records the mask and injector count unconfirmed; only the later noteInjectorsTaken
    // marks that entry confirmed.
    journal.noteInjectorsSending(0x0B, 4);
    journal.noteInjectorsTaken();
    journal.noteInjectorsSending(0x0F, 4);  // the send failed: never taken
    const journal_t::contents_t contents = journal.contents();
    ASSERT_EQ(contents.injectors.size(), 2u);
    EXPECT_EQ(contents.injectors[0].mask, 0x0B);
    EXPECT_EQ(contents.injectors[0].injCount, 4u);
    EXPECT_TRUE(contents.injectors[0].confirmed);
    EXPECT_EQ(contents.injectors[1].mask, 0x0F);
    EXPECT_FALSE(contents.injectors[1].confirmed);
}

// Each list drops its oldest entries first: with extra = 3, entries 0 to 2 are dropped, and the
// front holds entry 3 and the back MAX + 2.
TEST(SessionJournal, everyListKeepsItsNewestEntriesUpToItsBound) {
    journal_t journal;
    journal.setController("SIM1");
    const size_t extra = 3;
    for (size_t i = 0; i < journal_t::MAX_CALIBRATIONS + extra; ++i) {
        journal.noteCalibration(idleRun(static_cast<double>(i)));
    }
    for (size_t i = 0; i < journal_t::MAX_CLEARINGS + extra; ++i) {
        // Each read's byte 0 carries i and becomes the "before" of the clearing right after it, so
        // the oldest surviving clearing shows 3.
        journal.noteErrorsRead({static_cast<uint8_t>(i), 0, 0, 0});
        journal.noteErrorsCleared();
    }
    for (size_t i = 0; i < journal_t::MAX_INJECTOR_SWITCHES + extra; ++i) {
        journal.noteInjectorsSending(static_cast<uint8_t>(i), 8);
        journal.noteInjectorsTaken();
    }
    const journal_t::contents_t contents = journal.contents();
    ASSERT_EQ(contents.calibrations.size(), journal_t::MAX_CALIBRATIONS);
    EXPECT_EQ(contents.calibrations.front().mainCorrectionMs, static_cast<double>(extra));
    EXPECT_EQ(contents.calibrations.back().mainCorrectionMs,
              static_cast<double>(journal_t::MAX_CALIBRATIONS + extra - 1));
    // Every dropped-entry counter equals the number of entries trimmed from its list, here 3.
    EXPECT_EQ(contents.droppedCalibrations, extra);
    ASSERT_EQ(contents.clearings.size(), journal_t::MAX_CLEARINGS);
    EXPECT_EQ(contents.clearings.front().before->bytes[0], extra);
    EXPECT_EQ(contents.droppedClearings, extra);
    ASSERT_EQ(contents.injectors.size(), journal_t::MAX_INJECTOR_SWITCHES);
    EXPECT_EQ(contents.injectors.front().mask, extra);
    EXPECT_EQ(contents.injectors.back().mask, journal_t::MAX_INJECTOR_SWITCHES + extra - 1);
    EXPECT_EQ(contents.droppedInjectorSwitches, extra);
}

TEST(SessionJournal, anotherControllerStartsItAnew_theSameOneKeepsIt) {
    journal_t journal;
    journal.setController("SIM1");
    journal.noteCalibration(idleRun(2.35));
    journal.noteErrorsRead({0, 0x02, 0, 0});
    journal.noteErrorsCleared();
    // Sent but never taken, this mask stays unconfirmed and still counts as one injector entry.
    journal.noteInjectorsSending(0x0B, 4);

    // A reconnection to the same controller keeps what it went through.
    journal.setController("SIM1");
    journal_t::contents_t same = journal.contents();
    EXPECT_EQ(same.calibrations.size(), 1u);
    EXPECT_EQ(same.clearings.size(), 1u);
    EXPECT_EQ(same.injectors.size(), 1u);

    // A different serial empties every list and also forgets the last read.
    journal.setController("SIM2");
    const journal_t::contents_t other = journal.contents();
    EXPECT_EQ(other.serial, "SIM2");
    EXPECT_TRUE(other.calibrations.empty());
    EXPECT_TRUE(other.clearings.empty());
    EXPECT_TRUE(other.injectors.empty());
    EXPECT_FALSE(other.lastErrorsRead);
    // The old controller's last read is not the new one's memory before a clearing.
    journal.noteErrorsCleared();
    // The read taken under SIM1 was discarded, so this first SIM2 clearing has no "before".
    EXPECT_FALSE(journal.contents().clearings.front().before);
}

TEST(SessionJournal, calibrationIsStampedWhenItComesWithoutATime) {
    journal_t journal;
    // Taken before noting the calibration, so a stamp made inside noteCalibration must be at or
    // after it.
    const auto before = journal_t::sessionClock_t::now();
    journal.noteCalibration(idleRun(1.0));
    journal_t::calibrationEntry_t stamped = idleRun(2.0);
    // One hour back makes this given time clearly differ from any stamp made now, so the test can
    // see it was kept as given.
    stamped.at = before - std::chrono::hours(1);
    journal.noteCalibration(stamped);
    const journal_t::contents_t contents = journal.contents();
    EXPECT_GE(contents.calibrations[0].at, before);
    EXPECT_EQ(contents.calibrations[1].at, stamped.at);
}

}  // namespace
