/*
 * Draws a scatter chart over a fixed grid inside margins given by the plot constants. resizeEvent
 * hands the widget rectangle and the margins to the chart scale, and both paintGrid and the point
 * drawing map values to pixels through it. Points outside the scale's range are skipped, and each
 * drawn point snaps its row to a multiple of ROW_PIXELS.
 */
#include "widgets/mapchart.h"

#include <QPainter>
#include <cmath>

#include "multilang/translate.h"

namespace {

constexpr int PLOT_LEFT = 50;
constexpr int PLOT_TOP = 35;
constexpr int PLOT_RIGHT = 20;
constexpr int PLOT_BOTTOM = 45;
constexpr double OUTER_DIAMETER = 8;
constexpr double INNER_DIAMETER = 4;

}  // namespace

CMapChart::CMapChart(QWidget* parent, const CScreenInfo& screen)
    : QWidget(parent),
      m_screen(screen),
      m_scale({0, 100, 10}, {0, 20, 1}),
      m_font(CScreenInfo::logicalFont(CScreenInfo::sansFontName(), screen.scaleFont(-11), 400)) {
    // paintEvent fills the whole rectangle first, so nothing underneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Texts are translated once here; refreshTexts must be called again after the language
    // changes.
    refreshTexts();
}

void CMapChart::refreshTexts() {
    m_title = QString::fromStdString(translate("Mapa wtrysków"));
    m_xText = QString::fromStdString(translate("Podciśnienie [kPa]"));
    m_yText = QString::fromStdString(translate("[ms]"));
    update();
}

void CMapChart::setPoints(std::vector<point_t> points) {
    m_points = std::move(points);
    update();
}

void CMapChart::clearPoints() {
    setPoints({});
}

void CMapChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The plot is set again on every resize, so grid and points follow the widget's size.
    m_scale.setPlot(rect(), PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM);
}

QPoint CMapChart::pointPosition(const point_t& point) const {
    // Example: a pixel y of 127.6 becomes 127 and then 127 / 10 * 10 = 120.
    const int row = static_cast<int>(m_scale.pixelY(point.y));
    return {static_cast<int>(m_scale.pixelX(point.x)), row / ROW_PIXELS * ROW_PIXELS};
}

QColor CMapChart::colour(int r, int g, int b) const {
    return m_screen.nearestColor(QColor(r, g, b));
}

void CMapChart::paintGrid(QPainter& painter) const {
    const QRect& plot = m_scale.plot();
    const int textHeight = painter.fontMetrics().height();
    // Lines at value 0 are black and the others dark grey, all dotted.
    const auto pen = [this](double v) {
        return QPen(v == 0 ? colour(0, 0, 0) : colour(50, 50, 50), 1, Qt::DotLine);
    };
    const chartAxis_t& x = m_scale.xAxis();
    // The 1e-9 tolerance keeps the line at the maximum from being lost to rounding drift from
    // adding the step again and again.
    for (double v = x.minimum; v <= x.maximum + 1e-9; v += x.step) {
        const int px = static_cast<int>(m_scale.pixelX(v));
        painter.setPen(pen(v));
        painter.drawLine(px, plot.top(), px, plot.bottom());
        painter.setPen(colour(0, 0, 0));
        // Each x label is 40 pixels wide, centred on its line, 4 pixels below the plot.
        painter.drawText(QRect(px - 20, plot.bottom() + 4, 40, textHeight), Qt::AlignCenter,
                         CChartScale::label(v));
    }
    const chartAxis_t& y = m_scale.yAxis();
    for (double v = y.minimum; v <= y.maximum + 1e-9; v += y.step) {
        const int py = static_cast<int>(m_scale.pixelY(v));
        painter.setPen(pen(v));
        painter.drawLine(plot.left(), py, plot.right(), py);
        painter.setPen(colour(0, 0, 0));
        // Y labels are right-aligned in the left margin and end 6 pixels before the plot.
        painter.drawText(QRect(0, py - textHeight / 2, plot.left() - 6, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, CChartScale::label(v));
    }
}

void CMapChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), colour(192, 192, 192));
    painter.setFont(m_font);
    paintGrid(painter);

    const QRect& plot = m_scale.plot();
    const int textHeight = painter.fontMetrics().height();
    painter.setPen(colour(0, 0, 0));
    QFont bold = m_font;
    bold.setBold(true);
    painter.setFont(bold);
    // The title is bold and centred above the plot within the top margin.
    painter.drawText(QRect(plot.left(), 0, plot.width(), PLOT_TOP - textHeight / 2),
                     Qt::AlignCenter, m_title);
    painter.setFont(m_font);
    painter.drawText(QRect(plot.left(), plot.bottom() + 6 + textHeight, plot.width(), textHeight),
                     Qt::AlignCenter, m_xText);
    painter.drawText(QRect(0, plot.top() - textHeight - 6, plot.left(), textHeight),
                     Qt::AlignCenter, m_yText);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor petrol = colour(190, 0, 0);
    const QColor lpg = colour(0, 0, 190);
    for (const point_t& point : m_points) {
        if (!m_scale.inRange(point.x, point.y)) {
            continue;
        }
        const QPointF at = pointPosition(point);
        painter.setBrush(colour(0, 0, 0));
        // A black disc of diameter 8 sits under a disc of diameter 4 in the series colour; any
        // series other than 0 is drawn in the LPG blue.
        painter.drawEllipse(at, OUTER_DIAMETER / 2, OUTER_DIAMETER / 2);
        painter.setBrush(point.series == 0 ? petrol : lpg);
        painter.drawEllipse(at, INNER_DIAMETER / 2, INNER_DIAMETER / 2);
    }
}
