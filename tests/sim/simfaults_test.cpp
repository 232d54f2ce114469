// Scripted faults of the simulated controller against the program's own exchange and retry
// policy, over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "simlinkfixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// One row for both parameterised suites below: FaultKind reads exchangeSucceeds and answerType
// with the fault on the first request only, and FaultRecovery reads requestsForFirstThree with the
// fault on the first three; each suite ignores the fields the other reads.
struct faultCase_t {
    const char* name;
    fault_t fault;
    bool exchangeSucceeds;         // a single exchange still gets a well-formed answer
    uint8_t answerType;            // ... of this type
    // Compared with the simulator's request log after a retried READ_FLAGS; 4 means three hit
    // requests plus the clean fourth, and 1 for shortDelay means the delayed first answer was
    // already accepted.
    size_t requestsForFirstThree;  // requests until accepted with the first three hit
};

// Test names and failure messages show the case by its name.
void PrintTo(const faultCase_t& c, std::ostream* os) {
    *os << c.name;
}

// Aims a fault of the given kind at CMD_FLAGS requests; the other fault_t fields keep their
// defaults, and each helper below sets only the one field its kind uses.
fault_t onFlags(faultKind_t kind) {
    fault_t fault;
    fault.kind = kind;
    fault.command = CMD_FLAGS;
    return fault;
}

fault_t withStatus(uint16_t bits) {
    fault_t fault = onFlags(faultKind_t::statusBits);
    fault.statusBits = bits;
    return fault;
}

fault_t withType(uint8_t type) {
    fault_t fault = onFlags(faultKind_t::wrongType);
    fault.answerType = type;
    return fault;
}

fault_t delayed(unsigned ms) {
    fault_t fault = onFlags(faultKind_t::delay);
    fault.delayMs = ms;
    return fault;
}

class FaultKind : public SimLinkFixture, public ::testing::WithParamInterface<faultCase_t> {
  protected:
    // One exchange() call on a bare CMD_FLAGS command frame, with no retry policy; type goes in as
    // the request type and holds the answer's type afterwards, and the result is 0 on success and
    // 2 on failure.
    int flagsExchange(uint8_t& type) {
        frameBuffer_t buffer{};
        buffer[0] = CMD_FLAGS;
        uint8_t length = COMMAND_LENGTH;
        type = MSG_TYPE_COMMAND;
        return exchange.exchange(buffer, length, type) ? 0 : 2;
    }
};

// first = 1 hits only the first matching request, which is the one flagsExchange sends.
TEST_P(FaultKind, spoilsTheExchangeItHits) {
    const auto& c = GetParam();
    fault_t fault = c.fault;
    fault.first = 1;
    sim.faults().add(fault);
    uint8_t type = 0;
    // Exchange succeeds for errorsHeldStatus, wrongType and shortDelay: a held-errors status still
    // comes back typed MSG_TYPE_COMMAND, the other type is passed up for the caller to judge, and
    // 30 ms stays inside the 150 ms read constant.
    if (c.exchangeSucceeds) {
        ASSERT_EQ(flagsExchange(type), 0);
        EXPECT_EQ(type, c.answerType);
    } else {
        EXPECT_EQ(flagsExchange(type), 2);
    }
}

// delayBeyondTimeout waits 400 ms, past the 150 ms read constant, so the single exchange gives up;
// answerType matters only in rows where the exchange succeeds.
INSTANTIATE_TEST_SUITE_P(
    Table, FaultKind,
    ::testing::Values(
        faultCase_t{"noAnswer", onFlags(faultKind_t::noAnswer), false, 0, 4},
        faultCase_t{"corruptChecksum", onFlags(faultKind_t::corruptChecksum), false, 0, 4},
        faultCase_t{"badHeader", onFlags(faultKind_t::badHeader), false, 0, 0},
        faultCase_t{"garbage", onFlags(faultKind_t::garbage), false, 0, 0},
        faultCase_t{"shortFrame", onFlags(faultKind_t::shortFrame), false, 0, 4},
        faultCase_t{"checksumStatus", withStatus(STATUS_CHECKSUM), false, 0, 4},
        faultCase_t{"headerStatus", withStatus(STATUS_NO_HEADER), false, 0, 4},
        faultCase_t{"errorsHeldStatus", withStatus(STATUS_DEVICE_ERRORS), true, MSG_TYPE_COMMAND,
                    4},
        faultCase_t{"wrongType", withType(MSG_TYPE_STATISTIC), true, MSG_TYPE_STATISTIC, 4},
        faultCase_t{"shortDelay", delayed(30), true, MSG_TYPE_FLAGS, 1},
        faultCase_t{"delayBeyondTimeout", delayed(400), false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults whose damaged answer is consumed whole by the failed exchange, so that nothing of it
// is left for the next attempt to read.
class FaultRecovery : public SimLinkFixture, public ::testing::WithParamInterface<faultCase_t> {};

// READ_FLAGS retries past the three spoiled requests; for errorsHeldStatus and wrongType it still
// needs four, so the operation rejects answers that a single exchange accepts, while shortDelay
// needs one.
TEST_P(FaultRecovery, retriesRecoverWhenOnlyTheFirstThreeRequestsAreHit) {
    const auto& c = GetParam();
    fault_t fault = c.fault;
    fault.first = 3;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(exchange.perform(exchanges::READ_FLAGS, answer, length));
    EXPECT_EQ(length, FLAGS_LENGTH);
    // The dword at offset 8 must read 40000, so the accepted answer carries the flags data and not
    // a leftover frame.
    EXPECT_EQ(getDword(&answer[8]), 40000u);
    EXPECT_EQ(sim.log().size(), c.requestsForFirstThree);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaultRecovery,
    ::testing::Values(
        faultCase_t{"noAnswer", onFlags(faultKind_t::noAnswer), false, 0, 4},
        faultCase_t{"corruptChecksum", onFlags(faultKind_t::corruptChecksum), false, 0, 4},
        faultCase_t{"shortFrame", onFlags(faultKind_t::shortFrame), false, 0, 4},
        faultCase_t{"checksumStatus", withStatus(STATUS_CHECKSUM), false, 0, 4},
        faultCase_t{"errorsHeldStatus", withStatus(STATUS_DEVICE_ERRORS), true, MSG_TYPE_COMMAND,
                    4},
        faultCase_t{"wrongType", withType(MSG_TYPE_STATISTIC), true, MSG_TYPE_STATISTIC, 4},
        faultCase_t{"shortDelay", delayed(30), true, MSG_TYPE_FLAGS, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using SimFaults = SimLinkFixture;

TEST_F(SimFaults, lostAnswersToFirstThreeFlagsRequestsSucceedOnFourthAttempt) {
    fault_t fault = onFlags(faultKind_t::noAnswer);
    fault.first = 3;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(exchange.perform(exchanges::READ_FLAGS, answer, length));
    // Four CMD_FLAGS requests are logged: three whose answers were dropped and the fourth that was
    // answered.
    EXPECT_EQ(commandsLogged(), (std::vector<uint8_t>{CMD_FLAGS, CMD_FLAGS, CMD_FLAGS, CMD_FLAGS}));
    // The count moves once the write returns, possibly after the program has read the answer.
    ASSERT_TRUE(sim.waitForAnswers(1, std::chrono::seconds(5)));
    // One answer only, because the three hit requests were never answered at all.
    EXPECT_EQ(sim.answersSent(), 1u);
}

// One row of the retry test: the fault kind and the command it matches, the exchange rule handed
// to perform, and the request count expected in the log once perform gives up.
struct retryCase_t {
    const char* name;
    faultKind_t kind;
    int command;
    const exchangeRule_t* rule;
    size_t requests;
};

// A fault on every matching request: how many attempts the operation makes before it fails.
TEST_F(SimFaults, faultOnEveryRequestEndsAfterTheRulesAttempts) {
    // Corrupt checksums on every command end READ_STATISTIC after 10 requests, a silent CMD_TEST
    // ends PRESENCE after 3, and a wrongly typed answer to CMD_SETUP_TABLE ends READ_SETUP_TIMES
    // after the first.
    const retryCase_t cases[] = {
        {"corrupt checksum: ten attempts", faultKind_t::corruptChecksum, ANY_COMMAND,
         &exchanges::READ_STATISTIC, 10},
        {"presence test: three attempts", faultKind_t::noAnswer, CMD_TEST, &exchanges::PRESENCE, 3},
        {"setup times: another answer type stops at once", faultKind_t::wrongType, CMD_SETUP_TABLE,
         &exchanges::READ_SETUP_TIMES, 1},
    };
    for (const auto& c : cases) {
        // Both lists are emptied on each pass, so no fault from the previous case stays active and
        // the request count starts from zero.
        sim.faults().clear();
        sim.log().clear();
        fault_t fault;
        fault.kind = c.kind;
        fault.command = c.command;
        // Set for every case; in the wrongType case it makes the setup-table request come back as
        // MSG_TYPE_COMMAND.
        fault.answerType = MSG_TYPE_COMMAND;
        sim.faults().add(fault);
        frameBuffer_t answer{};
        uint8_t length = 0;
        EXPECT_FALSE(exchange.perform(*c.rule, answer, length)) << c.name;
        EXPECT_EQ(sim.log().size(), c.requests) << c.name;
    }
}

// A CHECKSUM status on the first CMD_WORK_LPG makes the single exchange fail and leaves the model
// in petrol mode; the fault is then spent, so the retried WORK_LPG operation switches the model to
// LPG.
TEST_F(SimFaults, rejectingStatusLeavesTheRequestUndone) {
    fault_t fault;
    fault.kind = faultKind_t::statusBits;
    fault.command = CMD_WORK_LPG;
    fault.statusBits = STATUS_CHECKSUM;
    fault.first = 1;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = MSG_TYPE_COMMAND;
    // The answer buffer doubles as the request frame: the command goes in byte 0 and the length is
    // the command's.
    answer[0] = CMD_WORK_LPG;
    length = COMMAND_LENGTH;
    EXPECT_FALSE(exchange.exchange(answer, length, type));
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_PETROL);
    ASSERT_TRUE(exchange.perform(exchanges::WORK_LPG, answer, length));
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_LPG);
}

// With every = 3 each third CMD_DIAG request gets no answer; the READ_STATISTIC operations between
// them must all succeed, so they are never hit and do not advance the count.
TEST_F(SimFaults, everyKthMatchingRequestIsHitAndOtherCommandsAreNot) {
    fault_t fault;
    fault.kind = faultKind_t::noAnswer;
    fault.command = CMD_DIAG;
    fault.every = 3;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    uint8_t length = 0;
    uint8_t type = 0;
    std::vector<int> results;
    for (int i = 0; i < 6; ++i) {
        results.push_back(rawCommand(CMD_DIAG, answer, length, type));
        ASSERT_TRUE(exchange.perform(exchanges::READ_STATISTIC, answer, length));
    }
    // Diagnostic calls three and six were hit and returned 2; the others returned 0.
    EXPECT_EQ(results, (std::vector<int>{0, 0, 2, 0, 0, 2}));
}

// The fault matches on the request's message type rather than its command, so the first two table
// writes go unanswered and the third is accepted.
TEST_F(SimFaults, faultOnWriteTypeMatchesByMessageType) {
    fault_t fault;
    fault.kind = faultKind_t::noAnswer;
    fault.requestType = MSG_TYPE_TABLE;
    fault.first = 2;
    sim.faults().add(fault);
    const std::vector<uint8_t> table(TABLE_LENGTH, 105);
    frameBuffer_t answer{};
    uint8_t length = 0;
    ASSERT_TRUE(exchange.perform(exchanges::WRITE_SETUP_TIMES, answer, length, 0, table.data()));
    EXPECT_EQ(sim.log().size(), 3u);
    // Every byte of the written table is 105; seeing it in the model's setup table proves the
    // accepted write took effect.
    EXPECT_EQ(sim.model().state().setupTable[0], 105);
}

// A 300 ms delay outlasts the 150 ms read constant, so the exchange gives up while the simulator
// still sends the full answer later.
TEST_F(SimFaults, lateAnswerArrivesWholeAfterTheProgramGaveUp) {
    fault_t fault = delayed(300);
    fault.first = 1;
    sim.faults().add(fault);
    uint8_t type = 0;
    frameBuffer_t buffer{};
    buffer[0] = CMD_FLAGS;
    uint8_t length = COMMAND_LENGTH;
    type = MSG_TYPE_COMMAND;
    EXPECT_FALSE(exchange.exchange(buffer, length, type));
    ASSERT_TRUE(sim.waitForAnswers(1, std::chrono::seconds(5)));
    // The answer waits on the line for whoever reads next.
    uint8_t late[4 + FLAGS_LENGTH + 2] = {};
    // 4 header bytes, FLAGS_LENGTH data bytes and 2 trailing bytes make one whole frame; byte 0
    // and the type in byte 3 show it is the flags answer.
    ASSERT_EQ(port.read(late, sizeof late), sizeof late);
    EXPECT_EQ(late[0], 0xAA);
    EXPECT_EQ(late[3], MSG_TYPE_FLAGS);
}

// Hanging up on CMD_FLAGS must end perform with CRSError code 6 after a single request, with no
// further attempt.
TEST_F(SimFaults, hangUpMakesThePortRaiseCode6WithoutHanging) {
    fault_t fault;
    fault.kind = faultKind_t::hangUp;
    fault.command = CMD_FLAGS;
    sim.faults().add(fault);
    frameBuffer_t answer{};
    uint8_t length = 0;
    // The attempt that meets the vanished line raises; none waits for an answer.
    try {
        exchange.perform(exchanges::READ_FLAGS, answer, length);
        FAIL() << "the operation went on after the line vanished";
    } catch (const CRSError& error) {
        EXPECT_EQ(error.getCode(), 6);
    }
    EXPECT_TRUE(sim.hungUp());
    EXPECT_EQ(sim.log().size(), 1u);
    uint8_t byte = 0;
    // Later reads throw as well, and stop must still end the runner after the line is gone.
    EXPECT_THROW(port.read(&byte, 1), CRSError);
    sim.stop();
    EXPECT_FALSE(sim.isRunning());
}

}  // namespace
