// The bounded history of the live plots: the last minutes of converted values, one row per
// sample with its time in seconds. Rows older than the window behind the newest are dropped, so
// that a long drive holds no more than the window's samples.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "diag/diag.h"

class CPlotHistory {
  public:
    // The series of a row in their order; channel times follow the fixed ones.
    enum series_t : size_t {
        RPM = 0,
        PRESSURE,
        VACUUM,
        LAMBDA,
        REDUCER_C,
        LPG_C,
        FIXED_COUNT,
    };
    static constexpr double DEFAULT_WINDOW_S = 600;

    explicit CPlotHistory(unsigned channels, double windowS = DEFAULT_WINDOW_S);

    unsigned channels() const { return m_channels; }
    size_t seriesCount() const { return FIXED_COUNT + 2 * m_channels; }
    static size_t petrolSeries(unsigned channel) { return FIXED_COUNT + 2 * channel; }
    static size_t lpgSeries(unsigned channel) { return FIXED_COUNT + 2 * channel + 1; }

    // Appends a sample at time t (seconds, not before the newest row's); earlier times are
    // refused, as after a jump back the caller starts afresh.
    bool append(double t, const diag_t& sample);
    void clear() { m_rows.clear(); }

    size_t size() const { return m_rows.size(); }
    double timeAt(size_t row) const { return m_rows[row].t; }
    double valueAt(size_t row, size_t series) const { return m_rows[row].values[series]; }
    // The row nearest to time t; size() when empty.
    size_t nearest(double t) const;

  private:
    struct row_t {
        double t;
        std::vector<double> values;
    };

    unsigned m_channels;
    double m_window;
    std::deque<row_t> m_rows;
};
