/*
 * Keeps a deque of rows, each holding a time and one converted value per series. Rows are appended
 * in time order and trimmed from the front to the window behind the newest row. Because the times
 * are kept sorted, nearest can find a row by time with a binary search.
 */
#include "diag/plothistory.h"

#include <algorithm>

#include "data/units.h"

CPlotHistory::CPlotHistory(unsigned channels, double windowS)
    : m_channels(channels), m_window(windowS) {}

bool CPlotHistory::append(double t, const diag_t& sample) {
    // Equal times are accepted and only an earlier time is refused, which keeps the rows sorted
    // for nearest.
    if (!m_rows.empty() && t < m_rows.back().t) {
        return false;
    }
    row_t row{t, std::vector<double>(seriesCount())};
    row.values[RPM] = roundHalfAway(engineRpm(sample.period));
    row.values[PRESSURE] = round1(pressureKpa(sample.pressure));
    row.values[VACUUM] = round1(pressureKpa(sample.vacuum));
    row.values[LAMBDA] = round2(inputVolts(sample.lambda));
    row.values[REDUCER_C] = temperatureC(sample.reducerTempr);
    row.values[LPG_C] = temperatureC(sample.lpgTempr);
    for (unsigned channel = 0; channel < m_channels; ++channel) {
        const injEntry_t& entry = sample.channelEntry(channel);
        row.values[petrolSeries(channel)] = injectionTimeMs(entry.time);
        row.values[lpgSeries(channel)] = lpgTimeMs(entry);
    }
    m_rows.push_back(std::move(row));
    // With the default 600 s window and t = 700, rows before 100 s are dropped; a row at exactly
    // 100 s stays.
    while (!m_rows.empty() && m_rows.front().t < t - m_window) {
        m_rows.pop_front();
    }
    return true;
}

size_t CPlotHistory::nearest(double t) const {
    if (m_rows.empty()) {
        return 0;
    }
    const auto after = std::lower_bound(m_rows.begin(), m_rows.end(), t,
                                        [](const row_t& row, double time) { return row.t < time; });
    if (after == m_rows.begin()) {
        return 0;
    }
    if (after == m_rows.end()) {
        return m_rows.size() - 1;
    }
    const auto before = after - 1;
    const size_t index = static_cast<size_t>(after - m_rows.begin());
    // A tie goes to the earlier row: with rows at 1.0 and 2.0, t = 1.5 gives the row at 1.0.
    return (t - before->t) <= (after->t - t) ? index - 1 : index;
}
