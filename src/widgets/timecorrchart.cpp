/*
 * Draws and edits twenty correction points on a grid that runs from 1 to 20 across and from -25 to
 * +25 up. Values live in m_values. CChartScale maps point i to column i + 1 and a value to a row,
 * and resizeEvent sets its plot area, which all positions depend on. Mouse and key handlers change
 * the selected point and repaint only the square or strip that changed; a drag emits pointChanged
 * once on release, a key step at every step. Colours pass through the screen model, so low-depth
 * screens get the nearest colour they can show.
 */
#include "widgets/timecorrchart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/units.h"
#include "multilang/translate.h"

namespace {

constexpr int PLOT_LEFT = 50;
constexpr int PLOT_TOP = 50;
constexpr int PLOT_RIGHT = 20;
constexpr int PLOT_BOTTOM = 50;
constexpr int POINT_SIZE = 8;
constexpr int POINT_PEN = 8;
constexpr int LINE_PEN = 3;
// Half the side of the square repainted around a selected point.
constexpr int SQUARE_HALF = 8;
// Horizontal labels only on multiples of this.
constexpr int Y_LABEL_EVERY = 5;

}  // namespace

// m_screen is a copy, so a later CScreenInfo::setInstance does not change this chart's colours;
// the -11 design font height is scaled once, here.
CTimeCorrChart::CTimeCorrChart(QWidget* parent, const CScreenInfo& screen)
    : QWidget(parent),
      m_screen(screen),
      m_scale({1, POINT_COUNT, 1}, {-LIMIT, LIMIT, 1}),
      m_font(CScreenInfo::logicalFont(CScreenInfo::sansFontName(), screen.scaleFont(-11), 400)) {
    // Keys reach the chart only after a click has given it focus.
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills its whole rectangle first, so Qt can skip erasing the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refreshTexts();
}

void CTimeCorrChart::refreshTexts() {
    // The Polish texts are the keys given to translate; update repaints the chart in the new
    // language.
    m_title = QString::fromStdString(translate("Poprawki [%] dla czasów wtrysków"));
    m_xText = QString::fromStdString(translate("Czasy wtrysków [ms]"));
    m_yText = QString::fromStdString(translate("[%]"));
    update();
}

void CTimeCorrChart::setValue(int index, double value) {
    // Out-of-range indices are ignored, and a value set by the program emits no signal.
    if (index < 0 || index >= POINT_COUNT) {
        return;
    }
    m_values[static_cast<size_t>(index)] = value;
    update();
}

int CTimeCorrChart::value(int index) const {
    // Truncation goes toward zero: -2.7 gives -2 and 2.7 gives 2. at() throws for an index outside
    // 0..19.
    return static_cast<int>(std::trunc(m_values.at(static_cast<size_t>(index))));
}

QPointF CTimeCorrChart::pointPosition(int index) const {
    // Point i sits on column i + 1 of an x axis that runs from 1 to POINT_COUNT.
    return {m_scale.pixelX(index + 1), m_scale.pixelY(m_values.at(static_cast<size_t>(index)))};
}

void CTimeCorrChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Margins of 50 on the left, top and bottom and 20 on the right leave room for the labels;
    // every point position follows this plot, so positions change after each resize.
    m_scale.setPlot(rect(), PLOT_LEFT, PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM);
}

QRect CTimeCorrChart::selectionSquare(int index) const {
    const QPoint centre = pointPosition(index).toPoint();
    // 17 x 17 pixels cover the point's circle: radius 4 plus half of its 8-pixel pen.
    return {centre.x() - SQUARE_HALF, centre.y() - SQUARE_HALF, 2 * SQUARE_HALF + 1,
            2 * SQUARE_HALF + 1};
}

QRect CTimeCorrChart::strip(int index) const {
    const QRect& plot = m_scale.plot();
    // The left edge is the previous point's column (point index - 1 sits on column index), so the
    // incoming line segment is repainted too; the first point reaches SQUARE_HALF past the plot
    // instead.
    const int left =
        index > 0 ? static_cast<int>(m_scale.pixelX(index)) : plot.left() - SQUARE_HALF;
    // Column index + 2 is the next point's, so the outgoing segment is covered; the last point
    // reaches past the plot's right edge.
    const int right = index < POINT_COUNT - 1 ? static_cast<int>(m_scale.pixelX(index + 2))
                                              : plot.right() + SQUARE_HALF;
    // The full plot height plus a margin, since the point may have moved anywhere up or down.
    return QRect(QPoint(left, plot.top() - SQUARE_HALF),
                 QPoint(right, plot.bottom() + SQUARE_HALF));
}

void CTimeCorrChart::select(int index) {
    if (index == m_selected) {
        return;
    }
    // The old square is repainted to drop the dark red ring, and the new one to draw it.
    update(selectionSquare(m_selected));
    m_selected = index;
    update(selectionSquare(m_selected));
}

void CTimeCorrChart::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Points are tried in index order, so where two overlap the lower index wins; a miss changes
    // neither the selection nor the drag state.
    for (int i = 0; i < POINT_COUNT; ++i) {
        const QPointF p = pointPosition(i);
        if (std::abs(p.x() - at.x()) <= HIT_DISTANCE && std::abs(p.y() - at.y()) <= HIT_DISTANCE) {
            select(i);
            m_dragging = true;
            return;
        }
    }
}

void CTimeCorrChart::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    double& stored = m_values[static_cast<size_t>(m_selected)];
    const double before = stored;
    // The row under the pointer becomes a whole value clamped to -25..25; a row that reads 7.5
    // gives 8.
    stored = std::clamp(roundHalfAway(m_scale.valueAtRow(event->position().y())), -LIMIT, LIMIT);
    // Repaints only when the value changed by one or more.
    if (std::abs(stored - before) >= 1) {
        update(strip(m_selected));
    }
}

void CTimeCorrChart::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    // The release after a drag announces the final value; the moves during the drag emitted
    // nothing.
    emit pointChanged(m_selected, m_values[static_cast<size_t>(m_selected)]);
}

void CTimeCorrChart::stepSelected(double delta) {
    double& stored = m_values[static_cast<size_t>(m_selected)];
    // Only the exact limit stops a step: a value already beyond it moves on.
    if (stored == (delta > 0 ? LIMIT : -LIMIT)) {
        return;
    }
    stored += delta;
    update(strip(m_selected));
    // A key step is announced at once, unlike a drag.
    emit pointChanged(m_selected, stored);
}

void CTimeCorrChart::keyReleaseEvent(QKeyEvent* event) {
    // Keys act on release, not press; Up adds one here, while CUpDown reports -1 for up.
    switch (event->key()) {
        case Qt::Key_Left:
            // Left at the first point and Right at the last fall through to QWidget's own
            // handling.
            if (m_selected == 0) {
                break;
            }
            select(m_selected - 1);
            return;
        case Qt::Key_Right:
            if (m_selected == POINT_COUNT - 1) {
                break;
            }
            select(m_selected + 1);
            return;
        case Qt::Key_Up:
            stepSelected(1);
            return;
        case Qt::Key_Down:
            stepSelected(-1);
            return;
        default:
            break;
    }
    QWidget::keyReleaseEvent(event);
}

QColor CTimeCorrChart::colour(int r, int g, int b) const {
    // Example: the 192 grey background stays unchanged on a 4-bit screen, being a VGA colour, but
    // becomes 204 on an 8-bit one through the colour cube.
    return m_screen.nearestColor(QColor(r, g, b));
}

void CTimeCorrChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), colour(192, 192, 192));
    painter.setFont(m_font);
    paintGrid(painter);
    paintTexts(painter);
    // Antialiasing is switched on only after the grid and texts, so the dotted 1-pixel lines stay
    // sharp and only the points are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    paintPoints(painter);
}

void CTimeCorrChart::paintGrid(QPainter& painter) const {
    const QRect& plot = m_scale.plot();
    const int textHeight = painter.fontMetrics().height();
    const auto pen = [this](double v, bool labelled) {
        // The zero line is black, labelled lines are dark blue, and the rest are light grey.
        QColor c =
            v == 0 ? colour(0, 0, 0) : (labelled ? colour(0, 0, 100) : colour(170, 170, 170));
        return QPen(c, 1, Qt::DotLine);
    };
    const chartAxis_t& x = m_scale.xAxis();
    // The 1e-9 slack keeps the last line when summed steps land just above the maximum.
    for (double v = x.minimum; v <= x.maximum + 1e-9; v += x.step) {
        const int px = static_cast<int>(m_scale.pixelX(v));
        painter.setPen(pen(v, true));
        painter.drawLine(px, plot.top(), px, plot.bottom());
        painter.setPen(colour(0, 0, 0));
        // A 40-pixel box centred under each column line holds that column's number.
        painter.drawText(QRect(px - 20, plot.bottom() + 4, 40, textHeight), Qt::AlignCenter,
                         CChartScale::label(v));
    }
    const chartAxis_t& y = m_scale.yAxis();
    for (double v = y.minimum; v <= y.maximum + 1e-9; v += y.step) {
        const int py = static_cast<int>(m_scale.pixelY(v));
        // Rounded before the modulo, so -10 counts as labelled: every fifth row from -25 to 25
        // gets a number.
        const bool labelled = static_cast<int>(std::lround(v)) % Y_LABEL_EVERY == 0;
        painter.setPen(pen(v, labelled));
        painter.drawLine(plot.left(), py, plot.right(), py);
        if (labelled) {
            painter.setPen(colour(0, 0, 0));
            painter.drawText(QRect(0, py - textHeight / 2, plot.left() - 6, textHeight),
                             Qt::AlignRight | Qt::AlignVCenter, CChartScale::label(v));
        }
    }
}

void CTimeCorrChart::paintTexts(QPainter& painter) const {
    const QRect& plot = m_scale.plot();
    const int textHeight = painter.fontMetrics().height();
    painter.setPen(colour(0, 0, 0));
    QFont bold = painter.font();
    bold.setBold(true);
    // save and restore put the normal font back for the axis texts.
    painter.save();
    painter.setFont(bold);
    // The title fills the band above the plot, ending two thirds of a text line above PLOT_TOP.
    painter.drawText(QRect(plot.left(), 0, plot.width(), PLOT_TOP - 2 * textHeight / 3),
                     Qt::AlignCenter, m_title);
    painter.restore();
    // The x-axis caption goes one text line below the column numbers.
    painter.drawText(QRect(plot.left(), plot.bottom() + 6 + textHeight, plot.width(), textHeight),
                     Qt::AlignCenter, m_xText);
    painter.drawText(QRect(0, plot.top() - textHeight - 10, plot.left() + 20, textHeight),
                     Qt::AlignCenter, m_yText);
}

void CTimeCorrChart::paintPoints(QPainter& painter) const {
    QPolygonF line;
    for (int i = 0; i < POINT_COUNT; ++i) {
        // Points outside the scale's range are skipped, so the line joins the nearest shown
        // neighbours across them.
        if (m_scale.inRange(i + 1, m_values[static_cast<size_t>(i)])) {
            line << pointPosition(i);
        }
    }
    painter.setPen(QPen(colour(135, 135, 0), LINE_PEN));
    // The line is drawn before the circles, so the points sit on top of it.
    painter.drawPolyline(line);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < POINT_COUNT; ++i) {
        if (!m_scale.inRange(i + 1, m_values[static_cast<size_t>(i)])) {
            continue;
        }
        // The selected point is dark red and the others are green.
        const QColor c = i == m_selected ? colour(140, 0, 0) : colour(20, 150, 20);
        painter.setPen(QPen(c, POINT_PEN));
        const QPointF p = pointPosition(i);
        painter.drawEllipse(p, POINT_SIZE / 2.0, POINT_SIZE / 2.0);
    }
}
