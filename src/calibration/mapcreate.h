// Autocalibration while driving: gathers the injection map from the diagnostic samples while the
// car is driven on petrol and on LPG, checks the additional vacuum sensor before it starts, and
// turns the map into corrections of the setup times table, written to the controller. Any front
// end drives it: the desktop page once per refresh tick, orven-cli for every sample it reads.
// Messages go through the device's hooks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calibration/injectionmap.h"
#include "diag/diag.h"
#include "link/lpgdevice.h"

class CMapCreate {
  public:
    static constexpr uint8_t MIN_VACUUM_SENSOR_RAW = 5;  // below: sensor missing
    static constexpr double ATMOSPHERE_KPA = 101.0;
    static constexpr int REFRESH_TICKS = 10;  // gathered ticks between chart refreshes

    explicit CMapCreate(CLPGDevice& device);

    // "Jazda": clears the map, then refuses with an error box when the newest sample's raw
    // vacuum sensor byte is below 5 (or there is no sample); otherwise gathering starts.
    bool startDriving();
    // "Stop": gathering ends; the map stays.
    void stopDriving();
    bool isDriving() const { return m_driving; }

    // One refresh tick: the newest sample of the device's buffer, when connected. True when the
    // chart should be refreshed (every 10th tick that gathered).
    bool addSample();
    // The same for one given sample.
    bool addSample(const diag_t& sample);
    // Every sample waiting in the device's buffer, oldest first, then the buffer is emptied.
    // Returns the number of samples taken.
    size_t gatherBuffered();

    // The vacuum of a sample in kPa: 101 minus the additional sensor's pressure.
    static double vacuumOf(const diag_t& sample);
    // The vacuum of the last sample looked at ("%.0f" on the page).
    double vacuumKpa() const { return m_vacuumKpa; }

    const CInjectionMap& map() const { return m_map; }
    std::vector<mapPoint_t> plotPoints() const { return m_map.plotPoints(); }
    mapConfidence_t confidence() const { return m_map.confidence(); }
    // The setup times table as "Policz korekty" would write it, without writing.
    std::array<double, SETUP_TIMES_COUNT> proposedTable() const;

    // "Policz korekty": adds the corrections to the record's setup times and writes them. On a
    // failed write the error box is shown and the new values stay in the record.
    bool computeAndWrite();

  private:
    CLPGDevice& m_device;
    CInjectionMap m_map;
    bool m_driving = false;
    double m_vacuumKpa = 0;
    int m_refreshCountdown = REFRESH_TICKS;
};
