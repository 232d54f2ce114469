/*
 * Runs the device's diagnostic reader thread against the simulator and checks how it ends and how
 * it shares the line. Each test connects in SetUp, starts the reader through a thread manager and
 * waits for samples in the device's diagnostic store. It then injects a fault on the diag command
 * or competes for the device mutex. Silence, a hang-up or answers of another kind end the reader,
 * mark the device disconnected and call the reconnect hook.
 */
#include "link/diagstream.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "data/units.h"
#include "diag/deviceinput.h"
#include "link/deviceonsimulator.h"
#include "msglib/threadlib.h"
#include "sim/simrunner.h"

namespace {

using namespace std::chrono_literals;

class ReaderOnSimulator : public DeviceOnSimulator {
  protected:
    void SetUp() override {
        DeviceOnSimulator::SetUp();
        ASSERT_TRUE(connectDirect());
    }

    // Polls every 5 ms up to 1000 times, about five seconds, and reports whether the condition
    // came true.
    bool waitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    CLPGThreadManager manager;
};

TEST_F(ReaderOnSimulator, samplesArriveWithModeAndShortTimeRules) {
    // Mode 5 in the simulator is expected to arrive as 3 in the sample the reader stores.
    sim.model().update([](controllerState_t& s) { s.fuelMode = 5; });
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 3; }));
    diag_t last{};
    ASSERT_TRUE(device.diagData().getLast(last));
    EXPECT_EQ(last.mode, 3);
    EXPECT_TRUE(device.isConnected());
}

TEST_F(ReaderOnSimulator, eightFailuresInARowEndTheReaderAndAskForReconnection) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    // With the diag requests unanswered, the reader is expected to give up after at least eight
    // failures and call the reconnect hook with 1000.
    addFault(faultKind_t::noAnswer, CMD_DIAG);
    ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; }));
    EXPECT_FALSE(device.isConnected());
    EXPECT_TRUE(hooks.saw("reconnect:1000"));
    EXPECT_GE(CDiagInputThread::failureCount(), 8);
    ASSERT_TRUE(waitFor([&] { return manager.count() == 1; }));
}

TEST_F(ReaderOnSimulator, answersOfAnotherKindEndTheReaderAsSilenceDoes) {
    for (faultKind_t kind : {faultKind_t::statusBits, faultKind_t::wrongType}) {
        // Each round starts from a fresh connection and a zero reconnect count, and ends by
        // stopping the reader and clearing the fault so the next kind is tested alone.
        hooks.reconnects = 0;
        ASSERT_TRUE(connectDirect());
        ASSERT_TRUE(device.startDiagnostics(manager));
        ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
        fault_t fault;
        fault.kind = kind;
        fault.command = CMD_DIAG;
        fault.answerType = MSG_TYPE_ERRORS;
        sim.faults().add(fault);
        ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; })) << int(kind);
        EXPECT_FALSE(device.isConnected());
        device.stopDiagnostics();
        sim.faults().clear();
    }
}

TEST_F(ReaderOnSimulator, sevenFailuresThenAGoodSampleKeepTheReaderRunning) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    const uint64_t before = sim.answersSent();
    // The fault is limited to seven, one below the eight of the previous test; once answers flow
    // again the failure count must be back at zero with no reconnection.
    addFault(faultKind_t::noAnswer, CMD_DIAG, 7);
    ASSERT_TRUE(waitFor([&] { return sim.answersSent() >= before + 3; }));
    EXPECT_EQ(CDiagInputThread::failureCount(), 0);
    EXPECT_TRUE(device.isConnected());
    EXPECT_EQ(hooks.reconnects.load(), 0);
}

TEST_F(ReaderOnSimulator, vanishedLineEndsTheReaderAndAsksForReconnection) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    addFault(faultKind_t::hangUp, CMD_DIAG);
    ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; }));
    EXPECT_FALSE(device.isConnected());
}

TEST_F(ReaderOnSimulator, aWaitingUserExchangeTakesTheLineBeforeTheReadersNextSample) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    // Twenty rounds, since which thread wins the line after it is released varies from run to run.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Hold the line so that the user and the reader both wait for it, then let go: the
        // reader may finish the turn it had already taken, never a second one.
        size_t released = 0;
        std::atomic<bool> read{false};
        std::thread user;
        {
            CMutexGuard line(&device.deviceMutex());
            // The log size is taken while the line is held, so every entry past it was logged
            // after the release.
            released = sim.log().size();
            user = std::thread([&] {
                std::array<uint8_t, ERRORS_LENGTH> errors{};
                read = device.readErrors(errors);
            });
            EXPECT_TRUE(waitFor([&] { return device.usersWaitingForLine() == 1; }));
        }
        user.join();
        EXPECT_TRUE(read);
        const auto log = sim.log().entries();
        size_t samples = 0;
        size_t i = released;
        // Counts diag samples logged between the release and the error read; a second one would
        // mean the reader went ahead of the waiting user twice.
        for (; i < log.size() && log[i].command != CMD_ERROR; ++i) {
            samples += log[i].command == CMD_DIAG ? 1 : 0;
        }
        ASSERT_LT(i, log.size());
        EXPECT_LE(samples, 1u);
    }
    EXPECT_TRUE(device.isConnected());
}

TEST_F(ReaderOnSimulator, userExchangesInterleaveWithTheReader) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(device.readStatistic());
        ASSERT_TRUE(device.workGas());
    }
    // The statistic read while the reader runs still lands in the settings, with the value the
    // simulator gives.
    EXPECT_EQ(device.settings().m_devInfo.m_statistic.lpg, 46145u);
    device.stopDiagnostics();
    EXPECT_FALSE(device.diagnosticsRunning());
}

}  // namespace
