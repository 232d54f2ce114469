// The simulator's thread: start, stop and pacing, over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>

#include "simlinkfixture.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(SimRunnerTest, stopEndsADelayedAnswerAtOnceAndStartServesAgain) {
    CSimRunner sim;
    sim.start();
    CSerialPort port;
    openProgramPort(port, sim.slavePath(), 50);
    CMutex mutex;
    CFrameExchange exchange(port, mutex);
    exchange.setTiming(testTiming());

    fault_t fault;
    fault.kind = faultKind_t::delay;
    fault.delayMs = 60000;
    fault.first = 1;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    answer[0] = CMD_TEST;
    uint8_t length = COMMAND_LENGTH;
    uint8_t type = MSG_TYPE_COMMAND;
    EXPECT_FALSE(exchange.exchange(answer, length, type));
    ASSERT_TRUE(sim.log().waitForSize(1, std::chrono::seconds(5)));

    // Far less than the minute the answer would wait: the stop does not sit the delay out.
    const auto before = Clock::now();
    sim.stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(30));
    EXPECT_FALSE(sim.isRunning());
    EXPECT_EQ(sim.answersSent(), 0u);

    sim.start();
    EXPECT_TRUE(sim.isRunning());
    EXPECT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
    sim.stop();
}

TEST(SimRunnerTest, stopsCleanlyWithNobodyOnTheLineAndAfterTheProgramLeft) {
    CSimRunner idle;
    idle.start();
    idle.stop();
    EXPECT_FALSE(idle.isRunning());

    CSimRunner left;
    left.start();
    {
        CSerialPort port;
        openProgramPort(port, left.slavePath(), 50);
    }
    left.stop();
    EXPECT_FALSE(left.isRunning());
}

class PacedSim : public SimLinkFixture {
  protected:
    // Real line speed and the program's real read time-out.
    PacedSim() : SimLinkFixture(simOptions_t{14400}, 700) {}
};

TEST_F(PacedSim, answersAtLineSpeedWithinTheRealReadTimeout) {
    exchange.setTiming(linkTiming_t{});
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = 0;
    const auto before = Clock::now();
    ASSERT_EQ(rawCommand(CMD_DIAG, answer, length, type), 0);
    const auto took = Clock::now() - before;
    EXPECT_EQ(type, MSG_TYPE_DIAG);
    EXPECT_EQ(length, DIAG_LENGTH);
    // 82 bytes of 10 bits at 14400 baud cannot arrive sooner than 56 ms.
    EXPECT_GE(took, std::chrono::milliseconds(56));

    ASSERT_TRUE(exchange.perform(exchanges::READ_SETTINGS, answer, length));
    EXPECT_EQ(getWord(&answer[0]), 4000);
}

// Once the port has found the sender keeps to the line's speed it sleeps until an answer can
// be whole, and judges the sender again from time to time: every answer of a long run, of
// either length, still arrives whole.
TEST_F(PacedSim, longRunOfAnswersOfTwoLengthsArrivesWhole) {
    exchange.setTiming(linkTiming_t{});
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        if (i % 5 == 4) {
            ASSERT_TRUE(exchange.perform(exchanges::READ_SETTINGS, answer, length));
            EXPECT_EQ(getWord(&answer[0]), 4000);
            continue;
        }
        ASSERT_EQ(rawCommand(CMD_DIAG, answer, length, type), 0);
        EXPECT_EQ(type, MSG_TYPE_DIAG);
        EXPECT_EQ(length, DIAG_LENGTH);
    }
}

}  // namespace
