/*
 * Collects petrol injection times in 50 vacuum bins of 2 kPa, one array of cells for driving on
 * petrol and one for LPG, and turns the pair into percent corrections for the setup times slots.
 * addTime keeps each cell's count and mean current on every append. withinSpread and countedMean
 * then drop values more than 15 % from that mean. computeSlots does all the derivation, and
 * computeCorrections and confidence both call it, so the reported corrections match the applied
 * ones.
 */
#include "calibration/injectionmap.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/units.h"

namespace {

bool withinSpread(double v, double mean) {
    // The spread is relative to the mean: a mean of 4.0 ms accepts 3.4 to 4.6 ms.
    return std::fabs(v - mean) <= CInjectionMap::SPREAD * mean;
}

// The mean of the values near the cell's mean, once the cell has enough values; 0 otherwise.
double countedMean(const mapCell_t& cell, int& used) {
    used = 0;
    // Only cells with 11 or more values count. A cell whose values all lie outside the spread also
    // yields 0, which callers read as no mean.
    if (cell.count <= CInjectionMap::COUNT_MIN_VALUES) {
        return 0;
    }
    double sum = 0;
    for (double v : cell.values) {
        if (withinSpread(v, cell.mean)) {
            sum += v;
            ++used;
        }
    }
    return used > 0 ? sum / used : 0;
}

}  // namespace

void CInjectionMap::resetMap() {
    for (auto* cells : {&m_petrol, &m_lpg}) {
        for (mapCell_t& cell : *cells) {
            cell = mapCell_t{};
        }
    }
}

std::optional<int> CInjectionMap::binOf(double vacuumKpa) {
    // Non-finite and huge inputs are refused before the cast to long.
    if (!std::isfinite(vacuumKpa) || std::fabs(vacuumKpa) > 1e6) {
        return std::nullopt;
    }
    // Truncation toward zero twice: anything above -2 and below 2 kPa lands in bin 0.
    const long bin = static_cast<long>(std::trunc(vacuumKpa)) / static_cast<long>(BIN_WIDTH_KPA);
    // For example, 5.9 kPa gives 5 / 2 = bin 2 and 99.9 gives bin 49, while 100 gives 50 and -3
    // gives -1, both refused.
    if (bin < 0 || bin >= BIN_COUNT) {
        return std::nullopt;
    }
    return static_cast<int>(bin);
}

double CInjectionMap::gatheredTime(uint16_t rawTicks) {
    return round1(rawTicks * controllerTick());
}

void CInjectionMap::addTime(int bin, double t, bool onPetrol) {
    if (bin < 0 || bin >= BIN_COUNT) {
        return;
    }
    mapCell_t& cell = (onPetrol ? m_petrol : m_lpg)[static_cast<size_t>(bin)];
    cell.values.push_back(t);
    cell.count = static_cast<int>(cell.values.size());
    // The mean is recomputed over all values on each append, so it includes values that the spread
    // test later drops.
    cell.mean = std::accumulate(cell.values.begin(), cell.values.end(), 0.0) / cell.count;
}

int CInjectionMap::petrolCount() const {
    return std::accumulate(m_petrol.begin(), m_petrol.end(), 0,
                           [](int sum, const mapCell_t& c) { return sum + c.count; });
}

int CInjectionMap::lpgCount() const {
    return std::accumulate(m_lpg.begin(), m_lpg.end(), 0,
                           [](int sum, const mapCell_t& c) { return sum + c.count; });
}

std::vector<mapPoint_t> CInjectionMap::plotPoints() const {
    std::vector<mapPoint_t> points;
    for (int i = 0; i < BIN_COUNT; ++i) {
        const mapCell_t* cells[] = {&m_petrol[static_cast<size_t>(i)],
                                    &m_lpg[static_cast<size_t>(i)]};
        for (int series = 0; series < 2; ++series) {
            const mapCell_t& cell = *cells[series];
            // A cell is drawn only with 6 or more values, and only its values within the spread.
            if (cell.count <= PLOT_MIN_VALUES) {
                continue;
            }
            for (double v : cell.values) {
                if (withinSpread(v, cell.mean)) {
                    // Petrol of bin 3 lands at x = 6 and its LPG at x = 7.
                    points.push_back({2.0 * i + series, v, series});
                }
            }
        }
    }
    return points;
}

CInjectionMap::slots_t CInjectionMap::computeSlots() const {
    slots_t out;
    // 1. One relative difference per bin, appended to the slot of its petrol time.
    std::array<std::vector<double>, SETUP_TIMES_COUNT> lists;
    for (int i = 0; i < BIN_COUNT; ++i) {
        int petrolUsed = 0;
        int lpgUsed = 0;
        const double p = countedMean(m_petrol[static_cast<size_t>(i)], petrolUsed);
        const double l = countedMean(m_lpg[static_cast<size_t>(i)], lpgUsed);
        // This is LPG's difference from petrol in percent: p = 4.0 and l = 4.4 give d = 10. Every
        // bin appends one value, so a bin lacking either mean appends 0, into slot 0 when p is 0.
        const double d = p > 0 && l > 0 ? (l - p) * 100 / p : 0;
        // The slot is the whole milliseconds of the petrol mean: 4.37 ms goes to slot 4, and
        // longer means go to the last slot.
        const int slot = std::clamp(static_cast<int>(std::floor(p)), 0, SLOT_COUNT - 1);
        lists[static_cast<size_t>(slot)].push_back(d);
        if (p > 0 && l > 0) {
            slotConfidence_t& backing = out.backing[static_cast<size_t>(slot)];
            const double from = BIN_WIDTH_KPA * i;
            // The first backing bin sets the lower bound, since the default 0 would otherwise stay
            // the minimum.
            backing.vacuumFromKpa =
                backing.bins == 0 ? from : std::min(backing.vacuumFromKpa, from);
            backing.vacuumToKpa = std::max(backing.vacuumToKpa, from + BIN_WIDTH_KPA);
            ++backing.bins;
            backing.samples += petrolUsed + lpgUsed;
        }
    }
    // 2. Slot means, limited.
    std::array<double, SETUP_TIMES_COUNT> a{};
    for (size_t j = 0; j < a.size(); ++j) {
        const auto& list = lists[j];
        const double mean =
            list.empty() ? 0 : std::accumulate(list.begin(), list.end(), 0.0) / list.size();
        a[j] = std::clamp(mean, -SLOT_LIMIT, SLOT_LIMIT);
        // A slot whose mean is exactly 0, with or without data, counts as not measured.
        out.filled[j] = a[j] == 0;
    }
    // 3. and 4. Where the measured slots start and end.
    int first = 0;
    // first is the slot just after the lowest step from zero to non-zero, and 0 when there is
    // none: with a = 0, 0, 3, 4, 0, ... it is 2.
    for (int j = 0; j <= SLOT_COUNT - 2; ++j) {
        if (a[static_cast<size_t>(j + 1)] != 0 && a[static_cast<size_t>(j)] == 0) {
            first = j + 1;
            break;
        }
    }
    int last = SLOT_COUNT - 1;
    // last is the slot just before the highest step from non-zero to zero, and the last slot when
    // there is none: in the example above it is 3.
    for (int j = SLOT_COUNT - 1; j >= 1; --j) {
        if (a[static_cast<size_t>(j - 1)] != 0 && a[static_cast<size_t>(j)] == 0) {
            last = j - 1;
            break;
        }
    }
    // 5. Gaps take the next measured slot above them.
    for (size_t j = 0; j < a.size(); ++j) {
        if (a[j] != 0) {
            continue;
        }
        // Zeros above the last measured slot find nothing and stay 0 until step 6. In the example,
        // slots 0 and 1 take 3.
        for (size_t k = j; k < a.size(); ++k) {
            if (a[k] != 0) {
                a[j] = a[k];
                break;
            }
        }
    }
    // 6. The ends take the first and the last measured slot.
    const std::array<double, SETUP_TIMES_COUNT> filledA = a;
    // Step 6 reads the gap-filled copy. In the example, slots 4 and up take 4. With no measured
    // slot at all, every entry stays 0.
    for (int j = 0; j < SLOT_COUNT; ++j) {
        if (j < first) {
            a[static_cast<size_t>(j)] = filledA[static_cast<size_t>(first)];
        } else if (j > last) {
            a[static_cast<size_t>(j)] = filledA[static_cast<size_t>(last)];
        }
    }
    // 7. Smoothing over three neighbours, the ends kept.
    out.smoothed[0] = a[0];
    out.smoothed[SETUP_TIMES_COUNT - 1] = a[SETUP_TIMES_COUNT - 1];
    for (size_t j = 1; j + 1 < a.size(); ++j) {
        // For example, neighbours 3, 4, 4 give 3.67.
        out.smoothed[j] = (a[j - 1] + a[j] + a[j + 1]) / 3;
    }
    return out;
}

void CInjectionMap::computeCorrections(std::array<double, SETUP_TIMES_COUNT>& table) const {
    const slots_t slots = computeSlots();
    // 8. Whole percent added, the entry limited.
    for (size_t j = 0; j < table.size(); ++j) {
        // The rounded correction is added to the existing entry: 20 plus 8 gives 28, which is
        // limited to 25.
        table[j] = std::clamp(table[j] + roundHalfAway(slots.smoothed[j]), -SLOT_LIMIT, SLOT_LIMIT);
    }
}

mapConfidence_t CInjectionMap::confidence() const {
    const slots_t slots = computeSlots();
    mapConfidence_t result;
    for (size_t j = 0; j < result.bands.size(); ++j) {
        slotConfidence_t slot = slots.backing[j];
        // This is the same rounded value that computeCorrections adds, before the table's limit.
        slot.correction = static_cast<int>(roundHalfAway(slots.smoothed[j]));
        // A slot counts as extrapolated when it had no non-zero mean of its own but got a value
        // from filling or from smoothing.
        slot.extrapolated = slots.filled[j] && slots.smoothed[j] != 0;
        result.usableBins += slot.bins;
        if (!slots.filled[j]) {
            ++result.measuredSlots;
        }
        result.bands[j] = slot;
    }
    result.thin =
        result.measuredSlots < THIN_MEASURED_SLOTS || result.usableBins < THIN_USABLE_BINS;
    return result;
}
