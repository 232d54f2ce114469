// The injection map: the petrol injection times the petrol ECU produces, binned by intake vacuum,
// once for driving on petrol and once on LPG, and the percent corrections of the setup times
// table derived from the two. Plain data and arithmetic: no window, no device link.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/settings.h"

// The petrol times gathered in one vacuum bin of one fuel.
struct mapCell_t {
    std::vector<double> values;  // ms, one decimal
    int count = 0;               // values.size()
    double mean = 0;             // of all values; 0 when empty
};

// A point of the map's chart: x in kPa (petrol at 2i, LPG at 2i + 1), y in ms.
struct mapPoint_t {
    double x = 0;
    double y = 0;
    int series = 0;  // 0 petrol, 1 LPG
};

// How well one injection-time band (setup-times slot) is backed by data.
struct slotConfidence_t {
    int bins = 0;              // vacuum bins whose petrol and LPG cells both counted
    int samples = 0;           // values of those cells within the accepted spread, both fuels
    double vacuumFromKpa = 0;  // lowest and highest vacuum of those bins; 0 when none
    double vacuumToKpa = 0;
    // The slot's correction was taken over from a neighbour (gap or end), not measured.
    bool extrapolated = false;
    int correction = 0;  // percent added to the table entry (before the table's own limit)
};

struct mapConfidence_t {
    std::array<slotConfidence_t, SETUP_TIMES_COUNT> bands{};
    int usableBins = 0;  // bins that counted, over all slots
    int measuredSlots = 0;
    // Too little data to trust: fewer measured slots or usable bins than the thresholds below.
    bool thin = true;
};

class CInjectionMap {
  public:
    static constexpr int BIN_COUNT = 50;
    static constexpr double BIN_WIDTH_KPA = 2;
    static constexpr int SLOT_COUNT = static_cast<int>(SETUP_TIMES_COUNT);
    static constexpr double MIN_GATHERED_MS = 1.0;  // only longer times are gathered
    static constexpr int PLOT_MIN_VALUES = 5;       // a cell is plotted with more values
    static constexpr int COUNT_MIN_VALUES = 10;     // a cell counts for corrections with more
    static constexpr double SPREAD = 0.15;          // accepted distance from the mean, relative
    static constexpr double SLOT_LIMIT = 25;        // percent
    // A map is thin below these.
    static constexpr int THIN_MEASURED_SLOTS = 3;
    static constexpr int THIN_USABLE_BINS = 5;

    CInjectionMap() { resetMap(); }

    void resetMap();
    // The bin of a vacuum in kPa, none outside 0..49.
    static std::optional<int> binOf(double vacuumKpa);
    // The petrol time of a raw tick count as the map gathers it: one decimal.
    static double gatheredTime(uint16_t rawTicks);
    // Appends t to the petrol or LPG cell of bin; a bin outside 0..49 is ignored.
    void addTime(int bin, double t, bool onPetrol);

    std::vector<mapPoint_t> plotPoints() const;
    // Adds the map's corrections to the 20 table entries, each then limited to -25..25.
    void computeCorrections(std::array<double, SETUP_TIMES_COUNT>& table) const;
    // The slot corrections computeCorrections adds (after smoothing, rounded), with what backs
    // them.
    mapConfidence_t confidence() const;

    const mapCell_t& petrolCell(int bin) const { return m_petrol.at(static_cast<size_t>(bin)); }
    const mapCell_t& lpgCell(int bin) const { return m_lpg.at(static_cast<size_t>(bin)); }
    // Values gathered over all bins, per fuel.
    int petrolCount() const;
    int lpgCount() const;

  private:
    struct slots_t {
        std::array<double, SETUP_TIMES_COUNT> smoothed{};
        std::array<bool, SETUP_TIMES_COUNT> filled{};
        std::array<slotConfidence_t, SETUP_TIMES_COUNT> backing{};
    };
    slots_t computeSlots() const;

    std::array<mapCell_t, BIN_COUNT> m_petrol;
    std::array<mapCell_t, BIN_COUNT> m_lpg;
};
