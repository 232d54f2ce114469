/*
 * Picks the four LED states for each sample by priority: off status, then automatic on petrol,
 * then sweep status, then the level with a blinking reserve. The blink and sweep state persists
 * between calls, so each call advances it.
 */
#include "calibration/levelleds.h"

namespace {

constexpr uint8_t STATUS_AUTO = 1;
constexpr uint8_t STATUS_OFF = 2;
constexpr uint8_t STATUS_SWEEP = 4;
constexpr uint8_t MODE_PETROL = 2;
constexpr int LAST_SWEEP = 3;

}  // namespace

CLevelLeds::leds_t CLevelLeds::update(int reading, uint8_t status, uint8_t mode,
                                      const levelThresholds_t& thresholds) {
    leds_t leds{};
    if (status == STATUS_OFF) {
        return leds;
    }
    if (status == STATUS_AUTO && mode == MODE_PETROL) {
        m_allBlink = !m_allBlink;
        leds.fill(m_allBlink);
        return leds;
    }
    if (status == STATUS_SWEEP) {
        // The lit LED runs L4, L3, L2, L1, L2, and so on, as m_sweep goes 0 to 3 and back.
        leds[static_cast<size_t>(LAST_SWEEP - m_sweep)] = true;
        m_sweep += m_step;
        if (m_sweep == 0 || m_sweep == LAST_SWEEP) {
            m_step = -m_step;
        }
        return leds;
    }
    const int lit = CLevelSensor::litLeds(reading, thresholds);
    if (lit == CLevelSensor::RESERVE) {
        m_reserveBlink = !m_reserveBlink;
        leds[0] = m_reserveBlink;
        return leds;
    }
    for (int i = 0; i < lit; ++i) {
        leds[static_cast<size_t>(i)] = true;
    }
    return leds;
}
