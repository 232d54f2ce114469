#include "sim/controllerstate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "data/cp1250.h"
#include "data/daynumber.h"
#include "data/devinfoframe.h"
#include "data/settingsframe.h"

namespace {

// The factory record in frame form: 1200 rpm (period 4000 at 40000 Hz), divider 1, 35 °C
// (index 132), 30 s (60), main correction 1.0 ms (40 ticks), reference 100 kPa (112), gain 1.0
// (10), switch pressure 60 kPa (71), averaging 0.8 s (8), injector type 1, minimum LPG time 0,
// warming impulse 1.8 ms (72 ticks), PWM offset 4.0 ms (160 ticks), PWM 50 % (128), 95 °C
// inside (index 36), minimum 9.0 V (77), petrol options 0, LPG options 7, lambda type 1.
constexpr uint16_t SWITCH_PERIOD = 4000;
constexpr std::array<uint8_t, SETTINGS_LENGTH - 2> SETTINGS_TAIL{
    1, 132, 60, 40, 112, 10, 71, 8, 1, 0, 72, 160, 128, 36, 77, 0, 7, 1};

// The LPG level thresholds of a calibrated sensor, stored the way the program writes them
// when threshold 0 is not above threshold 3: inverted, with the flag byte set.
constexpr std::array<uint8_t, 4> LEVEL_THRESHOLDS{40, 100, 160, 220};

void putText(uint8_t* field, size_t capacity, const char* text) {
    std::memcpy(field, text, std::min(std::strlen(text), capacity - 1));
}

constexpr size_t SETTINGS_MAIN_CORRECTION = 5;

}  // namespace

controllerState_t::controllerState_t() : eeprom(EEPROM_SIZE) {
    setWord(settings.data(), SWITCH_PERIOD);
    std::copy(SETTINGS_TAIL.begin(), SETTINGS_TAIL.end(), settings.begin() + 2);
    setupTable.fill(100);

    setWord(mountData.data(), 5552);  // 14/06/2019
    putText(mountData.data() + 2, 24, "Warsztat Gazowy Test");
    putText(mountData.data() + 26, 6, "2.0");
    putText(mountData.data() + 32, 6, "1598");

    for (size_t i = 0; i < LEVEL_THRESHOLDS.size(); ++i) {
        fuelSensor[i] = static_cast<uint8_t>(255 - LEVEL_THRESHOLDS[i]);
    }
    fuelSensor[4] = 1;

    // A recognisable pattern, so that a block read from the wrong address shows.
    for (size_t i = 0; i < eeprom.size(); ++i) {
        eeprom[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
    }
}

void controllerState_t::loadRecord(const settings_t& record) {
    const devInfo_t& info = record.m_devInfo;
    settings = settingsToFrame(record);
    setupTable = setupTimesToFrame(record);
    prodDay = textToDayNumber(info.m_prodDate);
    version = static_cast<uint16_t>(
        std::min<uint32_t>(info.m_version, std::numeric_limits<uint16_t>::max()));
    injCount = static_cast<uint8_t>(
        std::min<uint32_t>(info.m_injCount, std::numeric_limits<uint8_t>::max()));
    injectorMask = maskOfChannels(injCount);
    serial = utf8ToCp1250(info.m_serial, DEVINFO_SERIAL_LENGTH);
    flags1 = info.m_flags.flags1;
    flags2 = info.m_flags.flags2;
    if (info.m_flags.clock != 0) {
        clock = info.m_flags.clock;
    }
    gasCounter = info.m_statistic.gas;
    lpgCounter = info.m_statistic.lpg;
    mountData = mountDataToFrame(info);
}

uint8_t controllerState_t::maskOfChannels(unsigned channels) {
    return channels >= 8 ? 0xFF : static_cast<uint8_t>((1u << channels) - 1);
}

bool controllerState_t::holdsErrors() const {
    return std::any_of(errors.begin(), errors.end(), [](uint8_t b) { return b != 0; });
}

bool controllerState_t::isWarm() const {
    return reducerTempr <= settings[3];
}

uint16_t controllerState_t::correctionFor(size_t channel, uint16_t petrolTicks) const {
    if (fuelMode == MODE_PETROL || channel >= 8 || !(injectorMask & (1u << channel)) ||
        petrolTicks == 0) {
        return 0;
    }
    const double tickMs = 1000.0 / (clock != 0 ? clock : 40000);
    const size_t entry = std::min<size_t>(static_cast<size_t>(petrolTicks * tickMs), 19);
    const double percent = static_cast<double>(setupTable[entry]) - 100.0;
    const long value =
        settings[SETTINGS_MAIN_CORRECTION] + std::lround(petrolTicks * percent / 100.0);
    return static_cast<uint16_t>(value >= 0 ? value : 65535 + value);
}
