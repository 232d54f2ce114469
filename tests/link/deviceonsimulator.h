// The program's device object against the simulated controller on a pseudo-terminal: the
// fixture of the device's tests and of the classes beside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "link/lpgdevice.h"
#include "platform/portmap.h"
#include "platform/userstore.h"
#include "sim/simrunner.h"
#include "support/fasttiming.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

// The program's device object against the simulated controller on a pseudo-terminal. Port
// numbers map to missing devices except where a test points one at the simulator.
class DeviceOnSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        for (unsigned n = 1; n <= 7; ++n) {
            mapPort(n, "/nonexistent/ttyORVEN" + std::to_string(n));
        }
        device.setHooks(&hooks);
        device.setTiming(fastTiming());
        sim.start();
    }

    void TearDown() override {
        device.stopDiagnostics();
        sim.stop();
    }

    void mapPort(unsigned n, const std::string& path) {
        ASSERT_TRUE(store.set(CPortMap::overrideKey(n), path));
    }

    bool connectDirect() { return device.tryPath(sim.slavePath()); }

    std::vector<uint8_t> commands() const {
        std::vector<uint8_t> out;
        for (const auto& r : sim.log().entries()) {
            out.push_back(r.type == MSG_TYPE_COMMAND ? r.command
                                                     : static_cast<uint8_t>(100 + r.type));
        }
        return out;
    }

    size_t countOf(uint8_t command) const {
        const auto all = commands();
        return static_cast<size_t>(std::count(all.begin(), all.end(), command));
    }

    void addFault(faultKind_t kind, int command, unsigned first = 0,
                  uint8_t type = MSG_TYPE_COMMAND) {
        fault_t f;
        f.kind = kind;
        f.requestType = type;
        f.command = command;
        f.first = first;
        sim.faults().add(f);
    }

    CPrivateHome home;
    CUserStore store;
    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

// Written requests are logged as 100 + their message type.
inline constexpr uint8_t WROTE_SETTINGS = 100 + MSG_TYPE_SETUP;
inline constexpr uint8_t WROTE_TABLE = 100 + MSG_TYPE_TABLE;
