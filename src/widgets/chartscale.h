// The value-to-pixel mapping of a chart's plot area: fixed axis ranges with their grid steps,
// and the plot rectangle inside the control.
#pragma once

#include <QRect>
#include <QString>

struct chartAxis_t {
    double minimum;
    double maximum;
    double step;  // grid step
};

class CChartScale {
  public:
    CChartScale(const chartAxis_t& x, const chartAxis_t& y) : m_x(x), m_y(y) {}

    // The plot area: the control's rectangle less the insets on each side.
    void setPlot(const QRect& control, int left, int top, int right, int bottom);
    const QRect& plot() const { return m_plot; }
    const chartAxis_t& xAxis() const { return m_x; }
    const chartAxis_t& yAxis() const { return m_y; }

    double pixelX(double x) const;
    double pixelY(double y) const;
    // The value at a pixel row (the inverse of pixelY).
    double valueAtRow(double row) const;
    bool inRange(double x, double y) const;

    // An axis label: the value as a whole number.
    static QString label(double value);

  private:
    chartAxis_t m_x;
    chartAxis_t m_y;
    QRect m_plot;
};
