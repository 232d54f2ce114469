// The default sample source: a warm engine idling at 800 rpm, the same readings every time
// except the lambda probe, which swings between lean and rich. Deterministic, so that tests
// can expect its values.
#pragma once

#include <cstdint>

#include "sim/samplesource.h"

class CIdleSampleSource : public ISampleSource {
  public:
    static constexpr uint16_t IDLE_PERIOD = 6000;  // 800 rpm at 40000 Hz
    static constexpr uint16_t IDLE_TICKS = 120;    // 3.0 ms
    static constexpr uint8_t LAMBDA_LEAN = 10;     // 0.2 V
    static constexpr uint8_t LAMBDA_RICH = 41;     // 0.8 V

    diag_t nextSample(const controllerState_t& state) override;

  private:
    uint32_t m_count = 0;
};
