// Where the simulated engine is driven: engine speed and manifold pressure over time. Idle is a
// fixed point; the driving cycle is a repeating, deterministic trip (pull away, full load, cruise,
// coasting, back to idle) that passes every petrol time band from 2 to 15 ms. Time is counted
// in diagnostic samples, never in wall-clock time, so a run repeats exactly.
#pragma once

#include <cstdint>

struct operatingPoint_t {
    double rpm = 0;
    double mapKpa = 0;  // absolute manifold pressure
};

class CDriveCycle {
  public:
    static constexpr double IDLE_RPM = 800;
    static constexpr double IDLE_MAP_KPA = 32;

    static operatingPoint_t idle() { return {IDLE_RPM, IDLE_MAP_KPA}; }
    // The point reached after n samples, the cycle repeating from idle.
    static operatingPoint_t at(uint64_t n);
    // Samples in one pass of the cycle.
    static uint64_t length();
};
