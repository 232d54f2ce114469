// A simulated controller on a pseudo-terminal, and the program's own serial port and frame
// exchange opened on it the way the program opens a controller's line: 14400 8N1, read
// time-outs of 1 ms per byte plus a constant (shortened here so that failures stay quick).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/frameexchange.h"
#include "link/serialport.h"
#include "link/timing.h"
#include "msglib/threadlib.h"
#include "sim/simrunner.h"

inline constexpr uint32_t TEST_READ_CONSTANT_MS = 150;

inline void openProgramPort(CSerialPort& port, const std::string& path, uint32_t readConstantMs) {
    port.openPath(path);
    lineSettings_t line;
    port.getState(line);
    line.baudRate = 14400;
    line.byteSize = 8;
    line.parity = lineSettings_t::NOPARITY;
    line.stopBits = lineSettings_t::ONESTOPBIT;
    port.setState(line);
    port.setTimeout({0, 1, readConstantMs, 0, 0});
}

inline linkTiming_t testTiming() {
    linkTiming_t timing;
    timing.readTotalConstantMs = static_cast<int>(TEST_READ_CONSTANT_MS);
    timing.retryPauseMs = 5;
    timing.waitStepMs = 5;
    return timing;
}

class SimLinkFixture : public ::testing::Test {
  protected:
    explicit SimLinkFixture(simOptions_t options = {},
                            uint32_t readConstantMs = TEST_READ_CONSTANT_MS)
        : sim(std::move(options)), m_readConstantMs(readConstantMs) {}

    void SetUp() override {
        sim.start();
        openProgramPort(port, sim.slavePath(), m_readConstantMs);
        exchange.setTiming(testTiming());
    }

    void TearDown() override {
        port.close();
        sim.stop();
    }

    // One COMMAND exchange without retries, status word unchecked: the raw answer.
    int rawCommand(uint8_t command, frameBuffer_t& answer, uint8_t& length, uint8_t& type,
                   uint16_t argument = 0) {
        answer.fill(0);
        answer[0] = command;
        setWord(&answer[2], argument);
        length = COMMAND_LENGTH;
        type = MSG_TYPE_COMMAND;
        return exchange.exchangeDiag(answer, length, type);
    }

    std::vector<uint8_t> commandsLogged() const {
        std::vector<uint8_t> commands;
        for (const auto& request : sim.log().entries()) {
            commands.push_back(request.command);
        }
        return commands;
    }

    CSimRunner sim;
    CSerialPort port;
    CMutex deviceMutex;
    CFrameExchange exchange{port, deviceMutex};

  private:
    uint32_t m_readConstantMs;
};
