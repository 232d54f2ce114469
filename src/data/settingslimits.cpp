#include "data/settingslimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/settingsframe.h"
#include "data/units.h"

namespace {

// Highest byte value of the controller's settings frame.
constexpr double BYTE_MAX = 255;
// The coldest and the hottest temperature of the controller's temperature table.
constexpr double COLDEST_C = -36;
constexpr double HOTTEST_C = 209;
// The pressure a sensor byte of 255 stands for.
constexpr double HIGHEST_KPA = 240;
// Below 100 rpm the controller counts the engine as stopped; no car engine reaches 10000.
constexpr double LOWEST_RPM = 100;
constexpr double HIGHEST_RPM = 10000;
// Setup times travel as the entry plus 100 in one byte.
constexpr double SETUP_TIME_MIN = -100;
constexpr double SETUP_TIME_MAX = 155;
// The setup time keys, built once so that the table can refer to them.
const std::array<std::string, SETUP_TIMES_COUNT> SETUP_TIME_KEYS = [] {
    std::array<std::string, SETUP_TIMES_COUNT> keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i] = "m_setupTimes[" + std::to_string(i + 1) + "]";
    }
    return keys;
}();

using number_t = double settings_t::*;

class CLimitTable {
  public:
    CLimitTable() {
        // A frame of all zero bytes and one of all 0xFF bytes give the extremes the reading side
        // produces (an erased controller reads as the latter).
        std::array<uint8_t, SETTINGS_LENGTH> frame{};
        settingsFromFrame(frame, m_low);
        frame.fill(0xFF);
        settingsFromFrame(frame, m_high);
        const double longestTimeMs = BYTE_MAX * controllerTick();
        number("m_switchRPM", &settings_t::m_switchRPM, LOWEST_RPM, HIGHEST_RPM);
        number("m_switchTempr", &settings_t::m_switchTempr, COLDEST_C, HOTTEST_C);
        byte("m_rpmDivider");
        number("m_switchDelay", &settings_t::m_switchDelay, 0, BYTE_MAX / 2 - 0.5, true);
        number("m_mainCorr", &settings_t::m_mainCorr, 0, longestTimeMs);
        number("m_pressureGain", &settings_t::m_pressureGain, 0, BYTE_MAX / 10);
        number("m_pressureRef", &settings_t::m_pressureRef, 0, HIGHEST_KPA);
        number("m_switchPressure", &settings_t::m_switchPressure, 0, HIGHEST_KPA);
        number("m_pressAverageCount", &settings_t::m_pressAverageCount, 0, BYTE_MAX / 10);
        byte("m_engineSignalBehavior");
        byte("m_behaviorFlags");
        number("m_pwmOffset", &settings_t::m_pwmOffset, 0, longestTimeMs);
        number("m_pwm", &settings_t::m_pwm, 0, 100);
        number("m_injectorWarmingImpulse", &settings_t::m_injectorWarmingImpulse, 0, longestTimeMs);
        number("m_minLPGTime", &settings_t::m_minLPGTime, 0, longestTimeMs);
        byte("m_injectorType");
        byte("m_lambdaType");
        // The supply byte is volts / 6 / (5 / 255): 30 V is byte 255.
        number("m_minVCC", &settings_t::m_minVCC, 0, 30);
        number("m_maxTemprInside", &settings_t::m_maxTemprInside, COLDEST_C, HOTTEST_C);
        for (const std::string& key : SETUP_TIME_KEYS) {
            m_limits.push_back({key, SETUP_TIME_MIN, SETUP_TIME_MAX, true});
        }
    }

    const std::vector<settingLimit_t>& limits() const { return m_limits; }

  private:
    // The written range, widened to what reading the extreme frames gives: the display rounding
    // of a tick time (byte 255 reads as 6.4 ms) and an erased engine period must load again.
    void number(std::string_view key, number_t member, double minimum, double maximum,
                bool wholeNumbers = false) {
        const double low = std::min(m_low.*member, m_high.*member);
        const double high = std::max(m_low.*member, m_high.*member);
        // A period of 0 reads as no speed at all; it is written as the longest period instead.
        const double readLow = low == 0 && minimum > 0 ? high : low;
        m_limits.push_back(
            {key, std::min(minimum, readLow), std::max(maximum, high), wholeNumbers});
    }

    void byte(std::string_view key) { m_limits.push_back({key, 0, BYTE_MAX, true}); }

    settings_t m_low;
    settings_t m_high;
    std::vector<settingLimit_t> m_limits;
};

}  // namespace

const std::vector<settingLimit_t>& CSettingsLimits::all() {
    static const CLimitTable table;
    return table.limits();
}

const settingLimit_t* CSettingsLimits::find(std::string_view key) {
    for (const settingLimit_t& limit : all()) {
        if (limit.key == key) {
            return &limit;
        }
    }
    return nullptr;
}

bool CSettingsLimits::inside(const settingLimit_t& limit, double value) {
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(limit.maximum));
    return std::isfinite(value) && value >= limit.minimum - tolerance &&
           value <= limit.maximum + tolerance;
}
