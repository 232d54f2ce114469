/*
 * Maps chart values to pixels linearly: setPlot fixes the plot rectangle, and pixelX, pixelY and
 * valueAtRow then convert between axis values and pixels.
 */
#include "widgets/chartscale.h"

void CChartScale::setPlot(const QRect& control, int left, int top, int right, int bottom) {
    m_plot = QRect(QPoint(control.left() + left, control.top() + top),
                   QPoint(control.right() - right, control.bottom() - bottom));
}

double CChartScale::pixelX(double x) const {
    // Example: an x axis from 0 to 100 with plot left 10 and width 200 maps x = 25 to 10 + 0.25 ×
    // 200 = 60.
    return m_plot.left() + (x - m_x.minimum) / (m_x.maximum - m_x.minimum) * m_plot.width();
}

double CChartScale::pixelY(double y) const {
    // Rows grow downward, so the axis minimum lands on the plot's bottom edge, at top + height.
    return m_plot.top() + m_plot.height() -
           (y - m_y.minimum) / (m_y.maximum - m_y.minimum) * m_plot.height();
}

double CChartScale::valueAtRow(double row) const {
    return m_y.minimum +
           (m_plot.top() + m_plot.height() - row) / m_plot.height() * (m_y.maximum - m_y.minimum);
}

bool CChartScale::inRange(double x, double y) const {
    return x >= m_x.minimum && x <= m_x.maximum && y >= m_y.minimum && y <= m_y.maximum;
}

QString CChartScale::label(double value) {
    return QString::asprintf("%.0f", value);
}
