/*
 * Draws a pair of bars for each channel, petrol on the left and LPG on the right. create lays out
 * channels of equal width across the control. setValues stores rounded values and invalidates only
 * the strip between a bar's old and new top, plus the channel's label area. paintEvent repaints
 * the ground, the frame and all bars, but draws the number texts only for channels whose label
 * lies in the dirty region. heightOf maps a value linearly from minimum..maximum onto a bar, and
 * both invalidation and painting use it, so they agree on pixel rows.
 */
#include "widgets/injtimesbardisplay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "data/units.h"

namespace {

const QColor GREY(192, 192, 192);

}  // namespace

// Gap, margin and label height are scaled once here, so they keep the screen's scaling they had at
// construction.
CInjTimesBarDisplay::CInjTimesBarDisplay(const CScreenInfo& screen)
    : m_screen(screen),
      m_gap(screen.scaleX(15)),
      m_topMargin(screen.scaleY(5)),
      m_labelHeight(screen.scaleY(60)) {
    // Every pixel is painted here: the panel underneath need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CInjTimesBarDisplay::create(QWidget* owner, const QRect& rect, int n, double minimum,
                                 double maximum) {
    setParent(owner);
    m_minimum = minimum;
    m_maximum = maximum;
    m_valueFont = CScreenInfo::logicalFont(CScreenInfo::fontName(), m_screen.scaleFont(-24), 400);
    m_channels.clear();
    // With n of zero or less no channels are kept, and setValues then ignores every index.
    if (n > 0) {
        const int left = 0;
        const int right = rect.width();
        const int bottom = rect.height();
        // Example: width 400, n 4, gap 15 gives (400 - 5 * 15) / 4 = 81.25, rounded to 81, so
        // channels start at 15, 111, 207 and 303 and the last one ends at 384, one gap short of
        // 399.
        const int w = static_cast<int>(
            roundHalfAway(static_cast<double>(right - left - (n + 1) * m_gap) / n));
        const int barTop = m_topMargin;
        // Bars run from the top margin down to the label area; the labels end one top margin above
        // the bottom.
        const int barBottom = bottom - m_topMargin - m_labelHeight;
        const int labelTop = bottom - m_labelHeight;
        const int labelBottom = bottom - m_topMargin;
        int previousRight = left;
        for (int k = 0; k < n; ++k) {
            const int channelLeft = previousRight + m_gap;
            channel_t channel;
            channel.bar = QRect(channelLeft, barTop, w, barBottom - barTop);
            channel.label = QRect(channelLeft, labelTop, w, labelBottom - labelTop);
            m_channels.push_back(channel);
            previousRight = channelLeft + w;
        }
    }
    place(rect);
    update();
}

int CInjTimesBarDisplay::heightOf(double value, const QRect& bar) const {
    const int h = bar.height();
    const double span = m_maximum - m_minimum;
    // A zero or negative span draws every value as empty instead of dividing by zero.
    const double share = span > 0 ? (value - m_minimum) / span : 0;
    // Returns a y, not a height: the minimum gives top + h, one row below the bar, and the maximum
    // gives top. Example: top 5, h 100, range 0..10, value 2.5 gives 5 + 100 - 25 = 80.
    return bar.top() + h - static_cast<int>(roundHalfAway(share * h));
}

QRect CInjTimesBarDisplay::petrolHalf(const QRect& bar) {
    // middle is left + width / 2 with integer division, and the petrol half stops one pixel before
    // it, which leaves a separating column. Example: left 15, width 81 gives middle 55, petrol x
    // 15..53 and LPG x 55..95.
    const int middle = (bar.left() + bar.left() + bar.width()) / 2;
    return QRect(bar.left(), bar.top(), middle - 1 - bar.left(), bar.height());
}

QRect CInjTimesBarDisplay::lpgHalf(const QRect& bar) {
    const int middle = (bar.left() + bar.left() + bar.width()) / 2;
    return QRect(middle, bar.top(), bar.left() + bar.width() - middle, bar.height());
}

QRect CInjTimesBarDisplay::petrolText(const QRect& label) {
    // h is half the height rounded down, so for an odd height, such as 61, each text rectangle is
    // 31 rows high and the two share one row.
    const int h = label.height() / 2;
    return QRect(label.left(), label.top(), label.width(), label.height() - h);
}

QRect CInjTimesBarDisplay::lpgText(const QRect& label) {
    const int h = label.height() / 2;
    return QRect(label.left(), label.top() + h, label.width(), label.height() - h);
}

void CInjTimesBarDisplay::setValues(int i, double petrol, double lpg) {
    if (i < 0 || i >= channelCount()) {
        return;
    }
    // Values outside the range, and NaN, which fails both comparisons, leave the channel
    // unchanged.
    const auto inRange = [this](double v) { return v >= m_minimum && v <= m_maximum; };
    if (!inRange(petrol) || !inRange(lpg)) {
        return;
    }
    channel_t& channel = m_channels[static_cast<size_t>(i)];
    // Both stores run before the test, so each half invalidates its own strip; the label repaints
    // if either value changed.
    const bool petrolChanged = storeValue(channel.petrol, petrol, petrolHalf(channel.bar));
    const bool lpgChanged = storeValue(channel.lpg, lpg, lpgHalf(channel.bar));
    if (petrolChanged || lpgChanged) {
        update(channel.label);
    }
}

bool CInjTimesBarDisplay::storeValue(double& stored, double value, const QRect& half) {
    // The round2 result is what gets stored, so the next call compares against it; an equal value
    // invalidates nothing.
    const double rounded = round2(value);
    if (rounded == stored) {
        return false;
    }
    const int oldY = heightOf(stored, half);
    const int newY = heightOf(rounded, half);
    stored = rounded;
    // Only the rows between the two tops change. Example: old y 80 and new y 60 invalidate rows
    // 60..79 across the half.
    if (oldY != newY) {
        const int top = std::min(oldY, newY);
        update(QRect(half.left(), top, half.width(), std::max(oldY, newY) - top));
    }
    return true;
}

QColor CInjTimesBarDisplay::colour(int r, int g, int b) const {
    return m_screen.nearestColor(QColor(r, g, b));
}

void CInjTimesBarDisplay::paintEvent(QPaintEvent* event) {
    const QRegion& dirty = event->region();
    QPainter painter(this);
    const QColor grey = m_screen.nearestColor(GREY);
    const QColor petrolColour = colour(190, 0, 0);
    const QColor lpgColour = colour(0, 0, 190);
    painter.fillRect(rect(), grey);
    painter.setPen(m_screen.nearestColor(Qt::black));
    // The frame's lower edge is drawn at height - 3, two rows above the last line of the control.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 3));

    painter.setFont(m_valueFont);
    for (const channel_t& channel : m_channels) {
        const QRect left = petrolHalf(channel.bar);
        const QRect right = lpgHalf(channel.bar);
        const int petrolY = heightOf(channel.petrol, left);
        const int lpgY = heightOf(channel.lpg, right);
        // Each half is filled from the value's y down to its bottom row inclusive, so a value at
        // the minimum fills no rows.
        painter.fillRect(QRect(left.left(), petrolY, left.width(), left.bottom() + 1 - petrolY),
                         petrolColour);
        painter.fillRect(QRect(right.left(), lpgY, right.width(), right.bottom() + 1 - lpgY),
                         lpgColour);
        // Shaping the numbers is most of the cost: only where the repaint reaches.
        if (!dirty.intersects(channel.label)) {
            continue;
        }
        painter.setPen(petrolColour);
        // Values are printed with two decimals, centred at the top of each text rectangle.
        painter.drawText(petrolText(channel.label),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         QString::asprintf("%.2f", channel.petrol));
        painter.setPen(lpgColour);
        painter.drawText(lpgText(channel.label),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         QString::asprintf("%.2f", channel.lpg));
    }
}
