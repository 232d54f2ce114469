// The program's picture of one LPG controller: its identity, its twenty settings and its setup
// times table. A plain value record: copying copies every field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t SETUP_TIMES_COUNT = 20;

// Capabilities and timer frequency of the controller.
struct devFlags_t {
    uint32_t flags1 = 0;  // 1: LPG injector over-current detection offered, 2: buzzer offered
    uint32_t flags2 = 0;  // carried without interpretation
    uint32_t clock = 0;   // Hz

    bool operator==(const devFlags_t&) const = default;
};

// Working time on petrol and on LPG, in units of 0.5 s.
struct devStatistic_t {
    uint32_t gas = 0;
    uint32_t lpg = 0;

    bool operator==(const devStatistic_t&) const = default;
};

// Identity of the controller. Texts are UTF-8.
struct devInfo_t {
    uint32_t m_version = 0;  // high byte major, low byte minor
    uint32_t m_injCount = 0;
    std::string m_serial;
    std::string m_prodDate;  // "dd/mm/yyyy"
    devFlags_t m_flags;
    devStatistic_t m_statistic;
    std::string m_mountDate;     // "dd/mm/yyyy", empty when the controller holds none
    std::string m_mountService;  // mounting workshop
    std::string m_injSize;       // LPG injector size, mm
    std::string m_engine;        // engine capacity, cm3

    bool operator==(const devInfo_t&) const = default;
};

// Bits of m_engineSignalBehavior.
inline constexpr uint8_t ENGINE_SIGNAL_PLUS_12V = 1;
inline constexpr uint8_t ENGINE_SIGNAL_CONTROL_TYPE1 = 2;
inline constexpr uint8_t ENGINE_SIGNAL_CONTROL_TYPE2 = 4;

// Bits of m_behaviorFlags.
inline constexpr uint8_t BEHAVIOR_INJECTOR_WARMING = 1;
inline constexpr uint8_t BEHAVIOR_OVERCURRENT_DETECTION = 2;
inline constexpr uint8_t BEHAVIOR_BUZZER_MODE1 = 4;

// Bits of m_flags.flags1.
inline constexpr uint32_t FLAGS1_OVERCURRENT_DETECTION = 1;
inline constexpr uint32_t FLAGS1_BUZZER = 2;

struct settings_t {
    std::string m_timeStamp;  // when saved to a settings file, "%d-%m-%Y-%H:%M:%S"
    devInfo_t m_devInfo;
    double m_switchRPM = 1200;              // rpm
    double m_switchTempr = 35;              // deg C
    uint8_t m_rpmDivider = 1;               // kind of engine speed signal
    double m_switchDelay = 30;              // s, whole seconds
    double m_mainCorr = 1.0;                // ms added to the petrol time
    double m_pressureGain = 1.0;            // steps of 0.1
    double m_pressureRef = 100;             // kPa
    double m_switchPressure = 60;           // kPa
    double m_pressAverageCount = 0.8;       // s, steps of 0.1
    uint8_t m_engineSignalBehavior = 0;     // ENGINE_SIGNAL_ bits
    uint8_t m_behaviorFlags = 7;            // BEHAVIOR_ bits
    double m_pwmOffset = 4.0;               // ms
    double m_pwm = 50;                      // %
    double m_injectorWarmingImpulse = 1.8;  // ms
    double m_minLPGTime = 0;                // ms
    uint8_t m_injectorType = 1;
    uint8_t m_lambdaType = 1;
    double m_minVCC = 9.0;         // V
    double m_maxTemprInside = 95;  // deg C
    // Entry j: LPG correction in percent for petrol times from j to below j + 1 ms (entry 19:
    // 19 ms and more), whole numbers.
    std::array<double, SETUP_TIMES_COUNT> m_setupTimes{};

    bool operator==(const settings_t&) const = default;
};
