/*
 * Keeps a lambda probe bar that its owner window paints. create builds coloured segments inside a
 * rectangle of the owner. setValue works out the lit segment from the voltage and the probe type,
 * then asks the owner to repaint only the old and the new lit segment. The owner calls paintStatic
 * and then paintMoving from its paint handler. Every bar joins a process-wide list, and a change
 * of probe type queues a full repaint of every listed bar on the thread of the application object.
 */
#include "widgets/lambdadisplay.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "data/lambdatype.h"
#include "data/units.h"
#include "multilang/translate.h"

namespace {

const QColor GREY(192, 192, 192);

// The bars alive now, repainted when the probe type changes.
std::vector<CLambdaDisplay*>& liveBars() {
    // A function-local static, so the list exists before the first bar is constructed.
    static std::vector<CLambdaDisplay*> bars;
    return bars;
}

void repaintLiveBars() {
    for (CLambdaDisplay* bar : liveBars()) {
        bar->invalidate();
    }
}

// The type may be set by the device object on any thread; the bars belong to the window thread.
void onTypeChanged() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // invokeMethod on the application object runs repaintLiveBars on that object's thread,
        // directly when already there and queued otherwise; with no application object the change
        // repaints nothing.
        QMetaObject::invokeMethod(app, &repaintLiveBars, Qt::AutoConnection);
    }
}

}  // namespace

CLambdaDisplay::CLambdaDisplay(const CScreenInfo& screen)
    : m_screen(screen),
      m_font(CScreenInfo::logicalFont(CScreenInfo::sansFontName(), screen.scaleFont(16), 700)) {
    // The listener is installed only while the list is empty, that is, for the first bar and again
    // after every bar has been destroyed.
    if (liveBars().empty()) {
        setLambdaDisplayTypeListener(&onTypeChanged);
    }
    liveBars().push_back(this);
}

CLambdaDisplay::~CLambdaDisplay() {
    auto& bars = liveBars();
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

void CLambdaDisplay::create(QWidget* owner, const QRect& rect, int segmentCount) {
    m_owner = owner;
    m_rect = rect;
    m_segments.clear();
    for (int i = 0; i < segmentCount; ++i) {
        m_segments.push_back({QRect(), m_screen.nearestColor(colourOf(i, segmentCount))});
    }
    // Rectangles are set in a second pass because segmentRect reads segmentCount(), which is the
    // vector's size and must already be final.
    for (int i = 0; i < segmentCount; ++i) {
        m_segments[static_cast<size_t>(i)].rect = segmentRect(i);
    }
}

QRect CLambdaDisplay::segmentArea() const {
    // Segments take the upper two thirds and the texts the rest: a height of 60 gives 40 and 20.
    return QRect(m_rect.left(), m_rect.top(), m_rect.width(), m_rect.height() * 2 / 3);
}

QRect CLambdaDisplay::textStrip() const {
    const QRect area = segmentArea();
    return QRect(m_rect.left(), area.top() + area.height(), m_rect.width(),
                 m_rect.height() - area.height());
}

QRect CLambdaDisplay::segmentRect(int i) const {
    const int n = segmentCount();
    const QRect area = segmentArea();
    const int gapX = m_screen.scaleX(GAP);
    const int gapY = m_screen.scaleY(GAP);
    // Example: area width 300, n 10, scaled gap 5 gives (300 - 55) / 10 = 24.5, rounded to 25, so
    // segments start at 5, 35, ... 275 and the last ends at x 299 with no gap after it.
    const int w =
        static_cast<int>(roundHalfAway(static_cast<double>(area.width() - (n + 1) * gapX) / n));
    const int left = area.left() + gapX + i * (w + gapX);
    const int top = area.top() + gapY;
    const int bottom = area.top() + area.height() - gapY;
    return QRect(left, top, w, bottom - top);
}

QColor CLambdaDisplay::colourOf(int index, int count) const {
    // count / 4 is integer division: with 10 segments, 0 and 1 are yellow, 2..8 are green and only
    // 9 is red.
    if (index < count / 4) {
        return QColor(255, 255, 0);
    }
    if (index > count - count / 4) {
        return QColor(255, 0, 0);
    }
    return QColor(0, 255, 0);
}

int CLambdaDisplay::segmentOf(double volts, int lambdaType, int segmentCount) {
    // n is the last segment index; each probe type maps its voltage range linearly onto 0..n, and
    // type 3 runs backwards. Example: type 4 with 1.2 V and 11 segments gives (0.4) * 10 * 10 / 8
    // = 5.
    const double n = segmentCount - 1;
    double segment = 0;
    switch (lambdaType) {
        case 1:
            segment = n * volts;
            break;
        case 2:
            segment = n * volts / 5;
            break;
        case 3:
            segment = n - n * volts / 5;
            break;
        case 4:
            segment = (volts - 0.8) * n * 10 / 8;
            break;
        default:
            break;
    }
    if (std::isnan(segment)) {
        return 0;
    }
    // Results are clamped to 0..n. The max with 0 keeps the upper bound from going below the lower
    // one when there are no segments, where the result is 0.
    return static_cast<int>(std::clamp(roundHalfAway(segment), 0.0, std::max(n, 0.0)));
}

int CLambdaDisplay::litSegment() const {
    return segmentOf(m_value, lambdaDisplayType(), segmentCount());
}

void CLambdaDisplay::setLambdaDisplayType(int type) {
    ::setLambdaDisplayType(type);
}

int CLambdaDisplay::lambdaDisplayType() {
    return ::lambdaDisplayType();
}

void CLambdaDisplay::setValue(double volts) {
    // Example: 0.44 followed by 0.46 rounds to 0.4 and 0.5 and repaints; 0.41 followed by 0.44 is
    // ignored, and 0.41 stays stored.
    if (std::isnan(volts) || round1(volts) == round1(m_value)) {
        return;
    }
    // The old lit segment is computed before the store, so that both it and the new one can be
    // repainted.
    const int old = litSegment();
    m_value = volts;
    const int lit = litSegment();
    // With no segments the value is still stored, but nothing is invalidated.
    if (m_segments.empty()) {
        return;
    }
    m_lastInvalidated = QRegion(segment(old).rect) | QRegion(segment(lit).rect);
    if (m_owner != nullptr) {
        m_owner->update(m_lastInvalidated);
    }
}

void CLambdaDisplay::invalidate() {
    m_lastInvalidated = QRegion(m_rect);
    if (m_owner != nullptr) {
        m_owner->update(m_rect);
    }
}

void CLambdaDisplay::paintStatic(QPainter& painter) const {
    painter.save();
    const QColor grey = m_screen.nearestColor(GREY);
    const QColor black = m_screen.nearestColor(Qt::black);
    // Every segment is painted grey here, so paintMoving must follow it to draw the lit one.
    painter.fillRect(m_rect, grey);
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_rect.adjusted(0, 0, -1, -1));
    painter.drawRect(segmentArea().adjusted(0, 0, -1, -1));
    for (const segment_t& s : m_segments) {
        painter.fillRect(s.rect, grey);
    }
    painter.setFont(m_font);
    // The texts are inset 2 pixels from each side of the strip.
    const QRect strip = textStrip().adjusted(2, 0, -2, 0);
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(translate("Mieszanka uboga")));
    painter.drawText(strip, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(translate("Mieszanka bogata")));
    painter.restore();
}

void CLambdaDisplay::paintMoving(QPainter& painter) const {
    if (m_segments.empty()) {
        return;
    }
    const segment_t& lit = segment(litSegment());
    painter.fillRect(lit.rect, lit.colour);
}
