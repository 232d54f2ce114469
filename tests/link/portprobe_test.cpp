/*
 * Tests CPortProbe, which asks a list of numbered port paths in order and yields the first one
 * where the controller answers. It works either at once with find, or on a background thread with
 * start, which reports through a callback. Missing paths, empty paths and a pseudo-terminal that
 * never answers are passed over. quick() shortens the read time-out so the silent port costs
 * little.
 */
#include "link/portprobe.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sim/simlinkfixture.h"
#include "support/silentpty.h"

namespace {

linkTiming_t quick() {
    linkTiming_t timing = testTiming();
    // A 60 ms read constant lets each unanswered request on the silent pseudo-terminal end
    // quickly.
    timing.readTotalConstantMs = 60;
    return timing;
}

// What the background probe reported, handed over from its thread.
struct probeResult_t {
    // Guards the fields below, which the probe's thread writes and the test's thread reads.
    std::mutex lock;
    std::condition_variable done;
    bool reported = false;
    std::optional<portCandidate_t> found;
    std::thread::id thread;

    void report(std::optional<portCandidate_t> result) {
        std::lock_guard guard(lock);
        reported = true;
        found = std::move(result);
        thread = std::this_thread::get_id();
        done.notify_all();
    }
    bool wait() {
        std::unique_lock guard(lock);
        // Returns false if no report came within 15 seconds, so a hung probe fails the test
        // instead of blocking it.
        return done.wait_for(guard, std::chrono::seconds(15), [this] { return reported; });
    }
};

}  // namespace

TEST(PortProbe, findsTheFirstPortThatAnswers_passingMissingAndSilentPorts) {
    CSimRunner sim;
    sim.start();
    CSilentPty silent;
    const CPortProbe probe(quick());
    const std::vector<portCandidate_t> candidates = {
        {1, "/nonexistent/ttyUSB7"}, {2, ""}, {3, silent.slave()}, {4, sim.slavePath()}};
    const auto found = probe.find(candidates);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->number, 4u);
    EXPECT_EQ(found->path, sim.slavePath());
    // The silent port was asked as often as the presence test asks, the controller once.
    EXPECT_EQ(sim.log().size(), size_t{1});

    // Neither a silent nor a missing port answers, so find returns no candidate.
    EXPECT_FALSE(probe.find({{1, silent.slave()}, {2, "/nonexistent/ttyS9"}}).has_value());
    sim.stop();
}

TEST(PortProbe, inTheBackground_reportsFromItsOwnThread_andAStoppedProbeReportsNothing) {
    CSimRunner sim;
    sim.start();
    CSilentPty silent;
    CPortProbe probe(quick());

    probeResult_t result;
    probe.start({{1, silent.slave()}, {2, sim.slavePath()}},
                [&result](std::optional<portCandidate_t> found) { result.report(found); });
    ASSERT_TRUE(result.wait());
    ASSERT_TRUE(result.found.has_value());
    EXPECT_EQ(result.found->number, 2u);
    // The callback ran on a thread other than the test's.
    EXPECT_NE(result.thread, std::this_thread::get_id());

    // Stopped while it waits on the silent port: it ends without a word.
    bool called = false;
    probe.start({{1, silent.slave()}, {2, silent.slave()}},
                [&called](std::optional<portCandidate_t>) { called = true; });
    EXPECT_TRUE(probe.running());
    // stop ends the probe while it waits on the silent ports: running turns false and the callback
    // is never called.
    probe.stop();
    EXPECT_FALSE(probe.running());
    EXPECT_FALSE(called);
    sim.stop();
}
