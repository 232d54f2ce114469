// The four LEDs of the driver's switch as the level sensor page imitates them from the live
// samples: off, all blinking, a running light, or the level of the tank with a blinking
// reserve. Holds the blink and sweep state between updates.
#pragma once

#include <array>
#include <cstdint>

#include "data/levelsensor.h"

class CLevelLeds {
  public:
    // LED i - 1 is the LED of the switch's i-th quarter: L1 ("1/4") first, L4 ("1/1") last.
    using leds_t = std::array<bool, 4>;

    // The LEDs for the next sample: its raw level, status byte and mode field.
    leds_t update(int reading, uint8_t status, uint8_t mode, const levelThresholds_t& thresholds);

  private:
    bool m_allBlink = true;
    bool m_reserveBlink = false;
    int m_sweep = 0;  // 0 is L4, 3 is L1
    int m_step = 1;
};
