// Every fault the simulated line can show, against every kind of controller operation: the
// operation ends within its retry bound without a crash, a write that did not go through is
// never reported as done, and once the fault is gone (or the device is back) the same operation
// works again. One table; the outcome of every case is printed for the record.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link/lpgdevice.h"
#include "sim/simrunner.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

linkTiming_t matrixTiming() {
    linkTiming_t t;
    t.readTotalConstantMs = 60;
    t.retryPauseMs = 2;
    t.waitStepMs = 2;
    t.demoSwitchWaitMs = 4;
    return t;
}

// Ten attempts of a 60 ms time-out plus the pauses, with plenty to spare for a loaded machine.
constexpr auto RETRY_BOUND = 20s;
constexpr double WRITTEN_DELAY = 33;
// Past the 60 ms time-out; the late answers of all attempts are out within a second.
constexpr unsigned LATE_MS = 100;
constexpr auto LATE_ANSWERS_OUT = 1500ms;

struct operation_t {
    const char* name;
    uint8_t requestType;
    int command;
    bool write;
    // true when the operation reports success; step gets a write's stopping step.
    std::function<bool(CLPGDevice&, writeStep_t& step)> run;
};

settings_t changedRecord(const CLPGDevice& device) {
    settings_t record = device.settings();
    record.m_switchDelay = WRITTEN_DELAY;
    record.m_setupTimes[0] = WRITTEN_DELAY;
    return record;
}

const std::vector<operation_t>& operations() {
    static const std::vector<operation_t> table{
        {"identify", MSG_TYPE_COMMAND, CMD_TEST, false,
         [](CLPGDevice& d, writeStep_t&) { return d.testPresence(); }},
        {"read settings", MSG_TYPE_COMMAND, CMD_SETUP, false,
         [](CLPGDevice& d, writeStep_t&) { return d.readSettings(); }},
        {"write settings", MSG_TYPE_SETUP, ANY_COMMAND, true,
         [](CLPGDevice& d, writeStep_t& step) {
             step = d.writeRecord(changedRecord(d), settingsWrite_t{true, false, true});
             return step == writeStep_t::none;
         }},
        {"read setup times", MSG_TYPE_COMMAND, CMD_SETUP_TABLE, false,
         [](CLPGDevice& d, writeStep_t&) { return d.readSetupTimes(); }},
        {"write setup times", MSG_TYPE_TABLE, ANY_COMMAND, true,
         [](CLPGDevice& d, writeStep_t& step) {
             step = d.writeRecord(changedRecord(d), settingsWrite_t{false, true, true});
             return step == writeStep_t::none;
         }},
        {"mode switch", MSG_TYPE_COMMAND, CMD_WORK_LPG, false,
         [](CLPGDevice& d, writeStep_t&) { return d.workLPG(); }},
        {"diagnostic sample", MSG_TYPE_COMMAND, CMD_DIAG, false,
         [](CLPGDevice& d, writeStep_t&) {
             diag_t sample{};
             return d.readDiag(sample) == 0;
         }},
        {"level sensor", MSG_TYPE_COMMAND, CMD_FUEL_SENSOR, false,
         [](CLPGDevice& d, writeStep_t&) {
             CLPGDevice::fuelSensorBlock_t block{};
             return d.readFuelSensor(block);
         }},
        {"mounting data", MSG_TYPE_COMMAND, CMD_MOUNT_DATA, false,
         [](CLPGDevice& d, writeStep_t&) { return d.readMountData(); }},
        {"load file", MSG_TYPE_SETUP, ANY_COMMAND, true,
         [](CLPGDevice& d, writeStep_t& step) {
             step = d.writeRecord(changedRecord(d), settingsWrite_t{});
             return step == writeStep_t::none;
         }},
        {"factory reset", MSG_TYPE_TABLE, ANY_COMMAND, true,
         [](CLPGDevice& d, writeStep_t& step) {
             settings_t record = settings_t{};
             record.m_switchDelay = WRITTEN_DELAY;
             record.m_setupTimes[0] = WRITTEN_DELAY;
             step = d.writeRecord(record, settingsWrite_t{});
             return step == writeStep_t::none;
         }},
    };
    return table;
}

struct faultCase_t {
    const char* name;
    faultKind_t kind;
};

const faultCase_t FAULTS[] = {
    {"no answer", faultKind_t::noAnswer},     {"corrupt checksum", faultKind_t::corruptChecksum},
    {"bad header", faultKind_t::badHeader},   {"garbage", faultKind_t::garbage},
    {"short frame", faultKind_t::shortFrame}, {"status bits", faultKind_t::statusBits},
    {"wrong type", faultKind_t::wrongType},   {"delay past time-out", faultKind_t::delay},
    {"hang-up", faultKind_t::hangUp},
};

const char* stepName(writeStep_t step) {
    switch (step) {
        case writeStep_t::none:
            return "all steps done";
        case writeStep_t::petrol:
            return "stopped before writing";
        case writeStep_t::snapshot:
            return "stopped before writing (no snapshot of the controller)";
        case writeStep_t::settings:
            return "stopped at the settings";
        case writeStep_t::setupTimes:
            return "stopped at the setup times (settings done)";
        case writeStep_t::reset:
            return "stopped at the reset (record written)";
        case writeStep_t::stopped:
            return "stopped on request before writing";
    }
    return "?";
}

// What the controller holds, read afresh over the line: the parts the operation writes.
bool controllerHoldsTheWrite(CLPGDevice& device, const char* operation) {
    const std::string name = operation;
    const bool settings = name != "write setup times";
    const bool setupTimes = name != "write settings";
    return device.readSettings() && device.readSetupTimes() &&
           (!settings || device.settings().m_switchDelay == WRITTEN_DELAY) &&
           (!setupTimes || device.settings().m_setupTimes[0] == WRITTEN_DELAY);
}

TEST(FaultMatrix, everyFaultAgainstEveryOperation) {
    CPrivateHome home;
    CRecordingHooks hooks;
    std::vector<std::string> table;
    for (const operation_t& op : operations()) {
        for (const faultCase_t& fault : FAULTS) {
            SCOPED_TRACE(std::string(op.name) + " / " + fault.name);
            auto sim = std::make_unique<CSimRunner>();
            sim->start();
            CLPGDevice device;
            device.setHooks(&hooks);
            device.setTiming(matrixTiming());
            ASSERT_TRUE(device.tryPath(sim->slavePath()));

            fault_t f;
            f.kind = fault.kind;
            f.requestType = op.requestType;
            f.command = op.command;
            f.delayMs = LATE_MS;
            f.statusBits = STATUS_CHECKSUM;
            f.answerType = MSG_TYPE_ERRORS;
            sim->faults().add(f);

            writeStep_t step = writeStep_t::none;
            const auto start = std::chrono::steady_clock::now();
            bool reported = false;
            std::string raised;
            try {
                reported = op.run(device, step);
            } catch (const IError& error) {
                // A vanished line is the one fault that ends an operation with the error, which
                // every command handler shows.
                raised = error.getMessage();
                EXPECT_EQ(fault.kind, faultKind_t::hangUp) << raised;
                EXPECT_STREQ(error.getClassName(), "CRSError");
            }
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_LT(took, RETRY_BOUND);

            // The device comes back: the same line without the fault, or after a hang-up a new
            // line that the program has to find again.
            sim->faults().clear();
            if (fault.kind == faultKind_t::delay) {
                std::this_thread::sleep_for(LATE_ANSWERS_OUT);
            }
            if (fault.kind == faultKind_t::hangUp) {
                sim->stop();
                sim = std::make_unique<CSimRunner>();
                sim->start();
                ASSERT_TRUE(device.tryPath(sim->slavePath()));
            }
            if (op.write && reported) {
                EXPECT_TRUE(controllerHoldsTheWrite(device, op.name))
                    << "reported done but not written";
            }
            writeStep_t againStep = writeStep_t::none;
            const bool again = op.run(device, againStep);
            EXPECT_TRUE(again) << "does not work again after the fault";

            std::string outcome = !raised.empty() ? "raised \"" + raised + "\""
                                  : reported      ? "succeeded"
                                                  : "failed";
            if (op.write && raised.empty()) {
                outcome += std::string(" (") + stepName(step) + ")";
            }
            table.push_back(std::string(op.name) + " | " + fault.name + " | " + outcome + " | " +
                            (again ? "works again" : "DOES NOT RECOVER"));
            sim->stop();
        }
    }
    for (const std::string& row : table) {
        std::cout << "[matrix] " << row << "\n";
    }
}

}  // namespace
