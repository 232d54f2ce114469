#include "widgets/clock.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "multilang/translate.h"

namespace {

const QColor GREY(192, 192, 192);
const QColor DARK_RED(160, 0, 0);
constexpr double ARC_PEN = 7;
constexpr double NEEDLE_PEN = 8;
constexpr double VALUE_BOX_PEN = 3;
constexpr int HUB_RADIUS = 10;
constexpr int VALUE_BOX_GROWTH = 5;

}  // namespace

CClock::CClock(const params_t& params, const CScreenInfo& screen)
    : m_screen(screen),
      m_numberFont(CScreenInfo::logicalFont(CScreenInfo::sansFontName(),
                                            screen.scaleFont(params.numberFontHeight), 700)),
      m_label(params.label),
      m_bottomGap(screen.scaleY(params.bottomGap)),
      m_valueBoxHeight(screen.scaleY(params.valueBoxHeight)),
      m_needleInset(params.needleInset),
      m_labelInset(screen.scaleX(params.labelInset)),
      m_maximum(params.maximum),
      m_valueFont(CScreenInfo::logicalFont(CScreenInfo::fontName(), screen.scaleFont(36), 400)) {
    for (int v = 0; v <= static_cast<int>(params.maximum); v += params.markStep) {
        m_marks.push_back(
            {static_cast<double>(v), QString::asprintf("%d", v / params.markDivisor)});
    }
}

void CClock::create(QWidget* owner, const QRect& rect) {
    m_owner = owner;
    m_rect = rect;
}

QPoint CClock::centre() const {
    return QPoint((m_rect.left() + m_rect.left() + m_rect.width()) / 2,
                  (m_rect.top() + m_rect.top() + m_rect.height()) / 2);
}

QRect CClock::dialRect() const {
    return m_rect.adjusted(DIAL_INSET, DIAL_INSET, -DIAL_INSET, -DIAL_INSET);
}

QRect CClock::valueBox() const {
    const int w = m_rect.width();
    const int left = m_rect.left() + w / 3;
    const int right = m_rect.left() + 2 * w / 3;
    const int cy = centre().y();
    const int top = static_cast<int>(cy - 1.5 * m_valueBoxHeight);
    const int bottom = static_cast<int>(cy - 0.5 * m_valueBoxHeight);
    return QRect(left, top, right - left, bottom - top);
}

QString CClock::valueText() const {
    return QString::asprintf("%.0f", m_value);
}

int CClock::needleRadius() const {
    return m_rect.width() / 2 - m_needleInset;
}

int CClock::numberRadius() const {
    return dialRect().width() / 2 - m_labelInset;
}

double CClock::angleOf(double value, double radius) const {
    // Guarded: on a very small dial the gap may exceed the radius.
    const double cosine = radius > 0 ? std::clamp((radius - m_bottomGap) / radius, -1.0, 1.0) : 1.0;
    const double a0 = std::acos(cosine);
    const double sweep = (FULL_TURN - a0) - a0;
    return a0 + value * sweep / (m_maximum - m_minimum);
}

QPointF CClock::pointAt(double theta, double radius) const {
    const QPoint c = centre();
    return QPointF(c.x() - radius * std::sin(theta), c.y() + radius * std::cos(theta));
}

QPointF CClock::needleEnd(double value) const {
    const double r = needleRadius();
    return pointAt(angleOf(value, r), r);
}

QRegion CClock::lineRegion(double value, double radius) const {
    const QPointF end = pointAt(angleOf(value, radius), radius);
    const QRectF line = QRectF(QPointF(centre()), end).normalized();
    const double margin = NEEDLE_PEN / 2 + 2;
    return QRegion(line.adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

QRegion CClock::needleRegion(double value) const {
    // The length every gauge invalidates by, joined with the needle as drawn: on the gauges
    // whose needle is longer than that, its tip would otherwise stay behind on the dial.
    return lineRegion(value, m_rect.width() / 2 - REGION_NEEDLE_INSET) |
           lineRegion(value, needleRadius());
}

void CClock::setValue(double value) {
    // Not a number has no place on the dial.
    if (value == m_value || std::isnan(value)) {
        return;
    }
    const double old = needleValue();
    m_value = value;
    m_lastInvalidated = needleRegion(old) | needleRegion(needleValue()) | QRegion(valueBox());
    if (m_owner != nullptr) {
        m_owner->update(m_lastInvalidated);
    }
}

double CClock::needleValue() const {
    return std::clamp(m_value, m_minimum, m_maximum);
}

QColor CClock::colour(const QColor& c) const {
    return m_screen.nearestColor(c);
}

void CClock::paintDial(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dial = dialRect();
    const QPoint c = centre();
    const QColor grey = colour(GREY);
    const QColor black = colour(Qt::black);

    // Arc from the lower right end counter-clockwise over the top to the lower left end, cut
    // where the lines from the centre through (right, bottom - gap) and (left, bottom - gap)
    // meet the ellipse.
    const QRectF ellipse(dial);
    const double a = ellipse.width() / 2;
    const double b = ellipse.height() / 2;
    const QPointF middle = ellipse.center();
    const double dx = ellipse.right() - middle.x();
    const double dy = ellipse.bottom() - m_bottomGap - middle.y();
    const double start = std::atan2(-dy / b, dx / a) * 180 / M_PI;
    const double end = std::atan2(-dy / b, -dx / a) * 180 / M_PI;
    double span = end - start;
    if (span < 0) {
        span += 360;
    }
    painter.setPen(QPen(black, ARC_PEN, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ellipse, static_cast<int>(std::lround(start * 16)),
                    static_cast<int>(std::lround(span * 16)));

    // The label under the hub, its top two text heights below the centre.
    painter.setFont(m_numberFont);
    const int textHeight = painter.fontMetrics().height();
    painter.setPen(black);
    const QRect labelRect(m_rect.left(), c.y() + 2 * textHeight, m_rect.width(), textHeight);
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(translate(m_label)));

    // Value box frame, the pen inside the grown box.
    const QRectF frame =
        QRectF(valueBox())
            .adjusted(-VALUE_BOX_GROWTH, -VALUE_BOX_GROWTH, VALUE_BOX_GROWTH, VALUE_BOX_GROWTH);
    const double half = VALUE_BOX_PEN / 2;
    painter.setPen(QPen(black, VALUE_BOX_PEN, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(frame.adjusted(half, half, -half, -half));

    // Hub: its pen is wider than the ellipse, so the ellipse ends up filled.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(DARK_RED));
    painter.drawEllipse(
        QRectF(c.x() - HUB_RADIUS, c.y() - HUB_RADIUS, 2 * HUB_RADIUS, 2 * HUB_RADIUS));

    // Scale numbers, centred on their points.
    painter.setPen(black);
    const double r = numberRadius();
    for (const scaleMark_t& mark : m_marks) {
        const QPointF p = pointAt(angleOf(mark.value, r), r);
        const QRectF box(p.x() - 40, p.y() - textHeight / 2.0, 80, textHeight);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, mark.text);
    }

    painter.fillRect(valueBox(), grey);
    painter.restore();
}

void CClock::paintMoving(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(DARK_RED), NEEDLE_PEN, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(centre()), needleEnd(needleValue()));

    // The value on the grey of the box, over whatever part of the needle passes behind it.
    // A value far beyond the scale (a glitch in the engine period) is drawn smaller rather
    // than past the box, which is all that a new value repaints.
    const QString text = valueText();
    QFont font = m_valueFont;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > valueBox().width() && font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, font.pixelSize() * valueBox().width() / width));
    }
    painter.setFont(font);
    painter.setPen(colour(Qt::black));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(colour(GREY));
    painter.drawText(valueBox(), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}
