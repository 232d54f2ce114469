/*
 * Couples an injection map to the device. startDriving checks the additional vacuum sensor, and
 * addSample turns each diagnostic sample into a vacuum bin and a petrol time filed under its fuel.
 * computeAndWrite adds the map's corrections to the device record, writes them and notes the
 * outcome in the session journal.
 */
#include "calibration/mapcreate.h"

#include "data/units.h"
#include "multilang/translate.h"

namespace {

constexpr uint8_t MODE_PETROL = 2;

}  // namespace

CMapCreate::CMapCreate(CLPGDevice& device) : m_device(device) {}

double CMapCreate::vacuumOf(const diag_t& sample) {
    // For example, a sensor pressure of 61 kPa gives 40 kPa of vacuum, which is bin 20.
    return ATMOSPHERE_KPA - pressureOfByte(sample.vacuum);
}

bool CMapCreate::startDriving() {
    m_map.resetMap();
    m_refreshCountdown = REFRESH_TICKS;
    m_driving = false;
    diag_t newest{};
    m_device.diagData().getLast(newest);
    if (newest.vacuum < MIN_VACUUM_SENSOR_RAW) {
        // The dictionary has no translation of it: it shows in Polish in every language.
        m_device.hooks().showError(
            translate("Błąd dodatkowego czujnika podciśnienia!\nMożliwe że jest niepodłączony."));
        return false;
    }
    m_driving = true;
    return true;
}

void CMapCreate::stopDriving() {
    m_driving = false;
}

bool CMapCreate::addSample() {
    if (!m_device.isConnected()) {
        return false;
    }
    diag_t newest{};
    m_device.diagData().getLast(newest);
    return addSample(newest);
}

bool CMapCreate::addSample(const diag_t& sample) {
    // The vacuum is stored before the driving check, so the page shows it while not gathering too.
    m_vacuumKpa = vacuumOf(sample);
    if (!m_driving) {
        return false;
    }
    const std::optional<int> bin = CInjectionMap::binOf(m_vacuumKpa);
    if (!bin) {
        return false;
    }
    const double t = CInjectionMap::gatheredTime(sample.inj[0].time);
    if (t > CInjectionMap::MIN_GATHERED_MS) {
        // Samples whose mode is not petrol go to the LPG cells.
        m_map.addTime(*bin, t, sample.mode == MODE_PETROL);
    }
    // The countdown counts every in-range sample while driving, even one whose time was too short
    // to store.
    if (--m_refreshCountdown < 1) {
        m_refreshCountdown = REFRESH_TICKS;
        return true;
    }
    return false;
}

size_t CMapCreate::gatherBuffered() {
    std::vector<diag_t> samples;
    m_device.diagData().takeAll(samples);
    for (const diag_t& sample : samples) {
        addSample(sample);
    }
    return samples.size();
}

std::array<double, SETUP_TIMES_COUNT> CMapCreate::proposedTable() const {
    std::array<double, SETUP_TIMES_COUNT> table = m_device.settings().m_setupTimes;
    m_map.computeCorrections(table);
    return table;
}

bool CMapCreate::computeAndWrite() {
    // The corrections are applied in place to the record's setup times before the write, and the
    // journal gets an entry either way.
    m_map.computeCorrections(m_device.settings().m_setupTimes);
    const bool written = m_device.writeSetupTimes();
    CSessionJournal::calibrationEntry_t entry;
    entry.kind = CSessionJournal::calibration_t::driving;
    entry.end = written ? CSessionJournal::calibrationEnd_t::completed
                        : CSessionJournal::calibrationEnd_t::failed;
    m_device.journal().noteCalibration(entry);
    if (!written) {
        m_device.hooks().showError(translate("Nie powiodło się wpisanie ustawień do urządzenia!"));
        return false;
    }
    return true;
}
