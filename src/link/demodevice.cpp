#include "link/demodevice.h"

#include "data/units.h"

// Fixed values, the same for every call.
void CDemoDevice::identity(devInfo_t& info) {
    info.m_version = 256;
    info.m_injCount = 8;
    info.m_serial = "or001";
    info.m_prodDate = "21/05/2006";
}

// Fills the sample from the current state and only then advances it, so the first sample shows the
// initial members.
void CDemoDevice::nextSample(diag_t& sample) {
    std::lock_guard lock(m_lock);
    sample.status = m_status;
    sample.mode = m_mode;
    sample.reducerTempr = temperatureIndex(70);
    sample.lpgTempr = temperatureIndex(50);
    sample.thirdTempr = temperatureIndex(45);
    sample.supply = 122;  // 14.4 V
    // m_counterA rises and falls between 0 and 50 by one per sample.
    sample.lambda = static_cast<uint8_t>(m_counterA);
    sample.pressure = static_cast<uint8_t>(roundHalfAway(m_v7));
    sample.vacuum = static_cast<uint8_t>(roundHalfAway(m_v8));
    sample.level = 135;
    sample.period = static_cast<uint16_t>(m_counterB);

    static constexpr double offsets[8] = {+1, -1, -1, +1, +1, -2, -1, +1};
    for (size_t channel = 0; channel < 8; ++channel) {
        sample.A(channel) = static_cast<uint16_t>(roundHalfAway(m_baseTime + offsets[channel]));
        sample.inj[2 * channel].correction = 80;
    }

    // m_counterB starts at 2000, below both turning points. It climbs by one per sample until 5100
    // and then swings between 5000 and 5100.
    if (m_counterA == 50) {
        m_stepA = -1;
    } else if (m_counterA == 0) {
        m_stepA = 1;
    }
    if (m_counterB == 5100) {
        m_stepB = -1;
    } else if (m_counterB == 5000) {
        m_stepB = 1;
    }
    // The doubles pile up rounding error in steps like 0.1, so the turns test with >= and <=
    // rather than equality.
    if (m_v7 >= 115) {
        m_stepV7 = -0.5;
    } else if (m_v7 <= 105) {
        m_stepV7 = 0.5;
    }
    if (m_v8 >= 100) {
        m_stepV8 = -0.1;
    } else if (m_v8 <= 20) {
        m_stepV8 = 0.1;
    }

    // The petrol time follows the manifold vacuum; on LPG the simulated ECU trims it by 10 %.
    m_baseTime = (pressureRaw(101) - m_v8) * 6;
    if (m_mode == 3) {
        m_baseTime = roundHalfAway(0.9 * m_baseTime);
    }

    m_counterA += m_stepA;
    m_counterB += m_stepB;
    m_v7 += m_stepV7;
    m_v8 += m_stepV8;
}

void CDemoDevice::setModeAndStatus(uint8_t mode, uint8_t status) {
    std::lock_guard lock(m_lock);
    // Set together under one lock, so nextSample never sees a new mode with an old status.
    m_mode = mode;
    m_status = status;
}

uint8_t CDemoDevice::mode() const {
    std::lock_guard lock(m_lock);
    return m_mode;
}

uint8_t CDemoDevice::status() const {
    std::lock_guard lock(m_lock);
    return m_status;
}

void CDemoDevice::setInjectorMask(uint8_t mask) {
    std::lock_guard lock(m_lock);
    m_injectorMask = mask;
}

uint8_t CDemoDevice::injectorMask() const {
    std::lock_guard lock(m_lock);
    return m_injectorMask;
}

void CDemoDevice::setSensorBlock(const sensorBlock_t& block) {
    std::lock_guard lock(m_lock);
    m_sensorBlock = block;
}

CDemoDevice::sensorBlock_t CDemoDevice::sensorBlock() const {
    std::lock_guard lock(m_lock);
    return m_sensorBlock;
}
