// The controller simulated in demonstration mode: its identity, the status and mode bytes, the
// injector mask, the level-sensor block and the generator of simulated diagnostic samples. Used
// from the window thread and the diagnostic reader at once, so every access takes its lock.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "data/settings.h"
#include "diag/diag.h"

class CDemoDevice {
  public:
    using sensorBlock_t = std::array<uint8_t, 6>;

    // The version, injector count, serial number and production date it shows.
    static void identity(devInfo_t& info);

    // Fills the sample from the generator and advances it (the caller waits between samples).
    void nextSample(diag_t& sample);

    void setModeAndStatus(uint8_t mode, uint8_t status);
    uint8_t mode() const;
    uint8_t status() const;

    void setInjectorMask(uint8_t mask);
    uint8_t injectorMask() const;
    void setSensorBlock(const sensorBlock_t& block);
    sensorBlock_t sensorBlock() const;

  private:
    mutable std::mutex m_lock;
    uint8_t m_status = 2;
    uint8_t m_mode = 2;
    uint8_t m_injectorMask = 0;
    sensorBlock_t m_sensorBlock{241, 249, 253, 255, 0, 0};
    // Signal generator.
    int m_counterA = 1;
    int m_stepA = 1;
    int m_counterB = 2000;
    int m_stepB = 1;
    double m_v7 = 110.0;
    double m_stepV7 = 0.5;
    double m_v8 = 50.0;
    double m_stepV8 = 0.1;
    double m_baseTime = 123.0;
};
