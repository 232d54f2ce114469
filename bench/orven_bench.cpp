// Speed of the hot paths: the conversions every sample and every settings write go through,
// the sample buffer, the serial-number cipher, and whole exchanges with the simulated
// controller over a pseudo-terminal (without line pacing: the program's own overhead).
#include <benchmark/benchmark.h>

#include "data/settingsframe.h"
#include "diag/diag.h"
#include "diag/diagdata.h"
#include "link/cipher.h"
#include "link/frameexchange.h"
#include "link/serialport.h"
#include "sim/simrunner.h"

namespace {

// The record starts default-constructed and is overwritten by each round trip, so every iteration
// converts the same values.
void BM_SettingsFrameRoundTrip(benchmark::State& state) {
    settings_t record;
    for (auto _ : state) {
        const auto frame = settingsToFrame(record);
        settingsFromFrame(frame, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_SettingsFrameRoundTrip);

// The period and the injector entries are fixed before the loop, so only the conversions are
// timed.
void BM_SampleConversions(benchmark::State& state) {
    diag_t sample{};
    sample.period = 2000;
    for (size_t k = 0; k < 16; ++k) {
        sample.inj[k] = {static_cast<uint16_t>(100 + k), 40};
    }
    for (auto _ : state) {
        // Summing every result and passing the sum to DoNotOptimize keeps the compiler from
        // dropping the conversions.
        double sum = engineRpm(sample.period) + pressureKpa(sample.pressure);
        for (const auto& entry : sample.inj) {
            sum += injectionTimeMs(entry.time) + lpgTimeMs(entry);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SampleConversions);

void BM_SampleBufferAdd(benchmark::State& state) {
    CDiagData data;
    diag_t sample{};
    for (auto _ : state) {
        data.add(sample);
        // Passing getLast's result to DoNotOptimize keeps both the add and the read in the timed
        // loop.
        benchmark::DoNotOptimize(data.getLast(sample));
    }
}
BENCHMARK(BM_SampleBufferAdd);

void BM_SerialDecipher(benchmark::State& state) {
    const CCipher cipher(DEFAULT_SERIAL_KEY);
    CCipher::block_t block{};
    for (auto _ : state) {
        // Each output is fed back in as the next input, so an iteration depends on the one before
        // and cannot be hoisted out of the loop.
        block = cipher.decipher(block);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_SerialDecipher);

// The simulator runs without pacing, so an iteration times the program's framing plus the
// pseudo-terminal round trip, not the wire time at the set baud rate.
void BM_DiagnosticExchangeOverPty(benchmark::State& state) {
    CSimRunner sim;
    sim.start();
    CSerialPort port;
    port.openPath(sim.slavePath());
    lineSettings_t line;
    line.baudRate = 14400;
    port.setState(line);
    port.setTimeout({0, 1, 700, 0, 0});
    CMutex mutex;
    CFrameExchange exchange(port, mutex);
    for (auto _ : state) {
        frameBuffer_t buffer{};
        buffer[0] = CMD_DIAG;
        uint8_t length = COMMAND_LENGTH;
        uint8_t type = MSG_TYPE_COMMAND;
        // A non-zero result ends the run with an error rather than timing failed exchanges.
        if (exchange.exchangeDiag(buffer, length, type) != 0) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    port.close();
    sim.stop();
}
// Real time is reported because most of each exchange is spent waiting on the simulator's thread,
// not on this thread's CPU.
BENCHMARK(BM_DiagnosticExchangeOverPty)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
