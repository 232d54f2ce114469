// The program's link against the simulated controller paced at the real line speed: how close
// the diagnostic reader comes to the line's limit, how long a connected start-up takes against
// the wire time of its exchanges, and how long a user's exchange waits while the reader runs.
// Every figure is a ratio or a count measured in this run, so that a busy machine shows as a
// worse ratio rather than as a different absolute time.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "diag/deviceinput.h"
#include "link/lpgdevice.h"
#include "msglib/threadlib.h"
#include "sim/simrunner.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t LINE_BAUD = 14400;
constexpr double BITS_PER_BYTE = 10;
constexpr size_t FRAME_OVERHEAD = 6;  // header and checksum

double wireSeconds(uint64_t bytes) {
    return static_cast<double>(bytes) * BITS_PER_BYTE / LINE_BAUD;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

uint64_t requestBytes(const std::vector<loggedRequest_t>& requests) {
    uint64_t bytes = 0;
    for (const auto& request : requests) {
        bytes += FRAME_OVERHEAD + request.payload.size();
    }
    return bytes;
}

simOptions_t pacedLine() {
    simOptions_t options;
    options.baudRate = LINE_BAUD;
    return options;
}

// Presence test to the last identity exchange, against the wire time of every byte both ways.
// None of these exchanges has a pause of its own. The median of a few start-ups, so that one
// stall of the machine does not stand for the program.
void measureStartUp() {
    constexpr int RUNS = 5;
    std::vector<double> ratios;
    size_t exchanges = 0;
    double wire = 0;
    for (int run = 0; run < RUNS; ++run) {
        CSimRunner sim(pacedLine());
        sim.start();
        CLPGDevice device;
        const auto start = Clock::now();
        if (!device.tryPath(sim.slavePath())) {
            std::printf("connected start-up: NOT FOUND\n");
            return;
        }
        const double took = seconds(Clock::now() - start);
        const auto requests = sim.log().entries();
        exchanges = requests.size();
        wire = wireSeconds(requestBytes(requests) + sim.answerBytesSent());
        ratios.push_back(took / wire);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf(
        "connected start-up: found, %zu exchanges, %.3f s on the wire: %.2f x in the median "
        "of %d, %.2f x the slowest (target <= 1.2)\n",
        exchanges, wire, ratios[ratios.size() / 2], RUNS, ratios.back());
}

// Samples read in a stretch of time, against what the line can carry in it; and the median
// time from one answer to the next, which leaves out the moments when the machine gave neither
// the reader nor the simulator a processor (a virtual machine's stalls of tens of ms).
void measureSampleRate(CSimRunner& sim) {
    const uint64_t before = sim.answersSent();
    const auto start = Clock::now();
    const auto end = start + 15s;
    std::vector<double> periods;
    auto last = start;
    for (uint64_t next = before + 1; Clock::now() < end; ++next) {
        if (!sim.waitForAnswers(next, 1s)) {
            break;
        }
        const auto now = Clock::now();
        if (next > before + 1) {
            periods.push_back(seconds(now - last));
        }
        last = now;
    }
    const double rate =
        static_cast<double>(sim.answersSent() - before) / seconds(Clock::now() - start);
    const uint64_t sampleBytes = FRAME_OVERHEAD + COMMAND_LENGTH + FRAME_OVERHEAD + sizeof(diag_t);
    const double wire = wireSeconds(sampleBytes);
    std::printf(
        "diagnostic samples: %.2f /s of the line's %.2f /s (%llu + %llu bytes): %.3f of "
        "the limit (target >= 0.99)\n",
        rate, 1.0 / wire, static_cast<unsigned long long>(FRAME_OVERHEAD + COMMAND_LENGTH),
        static_cast<unsigned long long>(FRAME_OVERHEAD + sizeof(diag_t)), rate * wire);
    if (periods.empty()) {
        return;
    }
    std::sort(periods.begin(), periods.end());
    const double median = periods[periods.size() / 2];
    std::printf(
        "  one sample every %.2f ms in the median (%.3f of the limit), the longest gap "
        "%.1f ms\n",
        median * 1000, wire / median, periods.back() * 1000);
}

// A user's exchange at a random moment: the samples the line served between the request and
// the exchange's own frame. One is the sample already on the line.
void measureUserWait(CLPGDevice& device, CSimRunner& sim) {
    constexpr int ROUNDS = 40;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pauseMs(20, 250);
    std::vector<int> waits;
    int failed = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        const size_t asked = sim.log().size();
        std::array<uint8_t, ERRORS_LENGTH> errors{};
        if (!device.readErrors(errors)) {
            ++failed;
            continue;
        }
        const auto log = sim.log().entries();
        int samples = 0;
        for (size_t i = asked; i < log.size() && log[i].command != CMD_ERROR; ++i) {
            samples += log[i].command == CMD_DIAG ? 1 : 0;
        }
        waits.push_back(samples);
    }
    std::sort(waits.begin(), waits.end());
    if (waits.empty()) {
        std::printf("user exchange wait: every exchange failed\n");
        return;
    }
    std::printf(
        "user exchange wait while the reader runs (%zu exchanges%s): median %d, worst %d "
        "diagnostic exchanges (target: worst 1)\n",
        waits.size(), failed > 0 ? ", some failed" : "", waits[waits.size() / 2], waits.back());
}

}  // namespace

int main() {
    std::printf("Line figures against the simulated controller at %u baud:\n", LINE_BAUD);
    measureStartUp();

    CSimRunner sim(pacedLine());
    sim.start();
    CLPGDevice device;
    if (!device.tryPath(sim.slavePath())) {
        std::printf("the simulated controller was not found\n");
        return 1;
    }
    CLPGThreadManager manager;
    if (!device.startDiagnostics(manager)) {
        std::printf("the diagnostic reader did not start\n");
        return 1;
    }
    measureSampleRate(sim);
    measureUserWait(device, sim);
    device.stopDiagnostics();
    return 0;
}
