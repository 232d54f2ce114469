/*
 * Draws the program's dial with QPainter alone. paintEmblem lays down the steel bezel and the dark
 * face, then calls the scale, name and needle painters in that order, so the needle lies over the
 * name. Angles are radians, with theta running clockwise from straight down; onCircle turns them
 * into points and qtDegrees into Qt arc angles. Every opaque colour passes through shown, which
 * takes CScreenInfo's nearest colour. The widget paints a grey ground and a shadow before the
 * dial, while emblem paints the dial alone on a transparent pixmap.
 */
#include "shell/startpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "widgets/screeninfo.h"

namespace {

// The scale runs like the gauges': open at the bottom, clockwise from lower left.
constexpr double OPENING = 1.1;
constexpr double SWEEP = 6.28 - 2 * OPENING;
// There are nine long marks with a short one in each gap, so i runs 0 to 16 and gives 17 marks.
constexpr int MARKS = 9;

QPointF onCircle(const QPointF& centre, qreal radius, double theta) {
    // Theta 0 gives the point straight below the centre, since y grows downwards. Theta π/2 gives
    // the point to the left, so growing theta turns clockwise on screen.
    return {centre.x() - radius * std::sin(theta), centre.y() + radius * std::cos(theta)};
}

// Qt's arcs count degrees counter-clockwise from three o'clock; theta runs clockwise from
// straight down.
double qtDegrees(double theta) {
    // For example, theta 0 (down) gives -90 degrees, which is six o'clock in Qt's
    // counter-clockwise count.
    return -90.0 - theta * 180.0 / M_PI;
}

QColor shown(const QColor& c) {
    return CScreenInfo::instance().nearestColor(c);
}

void paintScale(QPainter& painter, const QPointF& centre, qreal radius) {
    // Petrol red on the first part of the sweep, LPG blue on the rest.
    const qreal band = radius * 0.80;
    const QRectF bandRect(centre.x() - band, centre.y() - band, 2 * band, 2 * band);
    // The red part ends at 42% of the sweep: 1.1 + 4.08 × 0.42 ≈ 2.81 radians.
    const double split = OPENING + SWEEP * 0.42;
    QPen pen(shown(QColor(205, 40, 40)), radius * 0.07, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    // Qt takes arcs in sixteenths of a degree. A negative span runs clockwise from the start,
    // which is the way theta grows.
    painter.drawArc(bandRect, static_cast<int>(qtDegrees(OPENING) * 16),
                    static_cast<int>(-(split - OPENING) * 180.0 / M_PI * 16));
    pen.setColor(shown(QColor(50, 110, 235)));
    painter.setPen(pen);
    painter.drawArc(bandRect, static_cast<int>(qtDegrees(split) * 16),
                    static_cast<int>(-(OPENING + SWEEP - split) * 180.0 / M_PI * 16));

    // Marks: long ones at the numbers, short ones between.
    for (int i = 0; i <= 2 * (MARKS - 1); ++i) {
        // The marks are 4.08 / 16 ≈ 0.255 radians apart, so i = 16 lands on the end of the sweep.
        const double theta = OPENING + SWEEP * i / (2.0 * (MARKS - 1));
        const bool major = i % 2 == 0;
        QPen mark(shown(QColor(235, 235, 240)), radius * (major ? 0.035 : 0.018));
        mark.setCapStyle(Qt::FlatCap);
        painter.setPen(mark);
        // Every mark starts at 0.70 of the radius; long marks reach in to 0.56 and short ones to
        // 0.62.
        painter.drawLine(onCircle(centre, radius * 0.70, theta),
                         onCircle(centre, radius * (major ? 0.56 : 0.62), theta));
    }
}

void paintNeedle(QPainter& painter, const QPointF& centre, qreal radius) {
    // The needle sits at 68% of the sweep: 1.1 + 4.08 × 0.68 ≈ 3.87 radians, past the 2.81 split
    // and so over the blue band.
    const double theta = OPENING + SWEEP * 0.68;
    const QPointF tip = onCircle(centre, radius * 0.74, theta);
    const QPointF tail = onCircle(centre, radius * 0.16, theta + M_PI);
    // side is an offset, not a point. It is computed about the origin at right angles to the
    // needle, then added to and taken from the centre to give the needle its width at the hub.
    const QPointF side = onCircle({0, 0}, radius * 0.035, theta + M_PI / 2);
    QPainterPath needle;
    needle.moveTo(tip);
    needle.lineTo(centre + side);
    needle.lineTo(tail);
    needle.lineTo(centre - side);
    needle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shown(QColor(200, 20, 20)));
    painter.drawPath(needle);

    // Placing the focal point up and to the left of the centre lights the hub from the upper left,
    // like the bezel.
    QRadialGradient hub(centre, radius * 0.11, centre - QPointF(radius * 0.03, radius * 0.03));
    hub.setColorAt(0, shown(QColor(120, 120, 130)));
    hub.setColorAt(1, shown(QColor(30, 30, 36)));
    painter.setBrush(hub);
    painter.setPen(QPen(shown(QColor(10, 10, 12)), radius * 0.01));
    painter.drawEllipse(centre, radius * 0.10, radius * 0.10);
}

void paintName(QPainter& painter, const QPointF& centre, qreal radius) {
    QFont font(CScreenInfo::sansFontName());
    font.setBold(true);
    // max keeps the pixel size at least 1; for a radius below about 5.9, radius × 0.17 truncates
    // to 0.
    font.setPixelSize(std::max(1, static_cast<int>(radius * 0.17)));
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    painter.setFont(font);
    painter.setPen(shown(QColor(240, 240, 245)));
    const QRectF nameBox(centre.x() - radius * 0.6, centre.y() + radius * 0.26, radius * 1.2,
                         radius * 0.24);
    painter.drawText(nameBox, Qt::AlignCenter, QStringLiteral("ORVEN"));

    font.setPixelSize(std::max(1, static_cast<int>(radius * 0.09)));
    font.setLetterSpacing(QFont::PercentageSpacing, 140);
    painter.setFont(font);
    painter.setPen(shown(QColor(50, 110, 235)));
    const QRectF lpgBox(centre.x() - radius * 0.4, centre.y() + radius * 0.50, radius * 0.8,
                        radius * 0.14);
    painter.drawText(lpgBox, Qt::AlignCenter, QStringLiteral("LPG"));
}

}  // namespace

CStartPicture::CStartPicture(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle with the ground first, so Qt need not clear the
    // background beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStartPicture::paintEmblem(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Bezel: brushed steel lit from the upper left.
    QLinearGradient bezel(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    bezel.setColorAt(0, shown(QColor(235, 235, 240)));
    bezel.setColorAt(0.5, shown(QColor(140, 140, 150)));
    bezel.setColorAt(1, shown(QColor(70, 70, 80)));
    painter.setPen(QPen(shown(QColor(40, 40, 48)), std::max(1.0, radius * 0.01)));
    painter.setBrush(bezel);
    painter.drawEllipse(centre, radius, radius);

    QRadialGradient face(centre, radius * 0.92, centre - QPointF(0, radius * 0.3));
    face.setColorAt(0, shown(QColor(52, 56, 70)));
    face.setColorAt(1, shown(QColor(16, 18, 24)));
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, radius * 0.90, radius * 0.90);

    paintScale(painter, centre, radius);
    paintName(painter, centre, radius);
    paintNeedle(painter, centre, radius);
    painter.restore();
}

QPixmap CStartPicture::emblem(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The radius is one pixel short of half the size, so the bezel's outline stays inside the
    // pixmap. For example, size 32 gives centre (16, 16) and radius 15.
    paintEmblem(painter, QPointF(size / 2.0, size / 2.0), size / 2.0 - 1);
    return pixmap;
}

void CStartPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRectF area = rect();
    QLinearGradient ground(area.topLeft(), area.bottomLeft());
    ground.setColorAt(0, shown(QColor(208, 208, 208)));
    ground.setColorAt(1, shown(QColor(178, 178, 178)));
    painter.fillRect(area, ground);

    // Taking 0.36 of the shorter side leaves room for the shadow, whose radius is 1.12 times
    // larger: about 0.40 of the side.
    const qreal radius = std::min(area.width(), area.height()) * 0.36;
    const QPointF centre = area.center();
    // A soft shadow under the dial.
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow sits 8% of the radius lower than the dial, so it shows mostly below it. It stays
    // at alpha 70 out to 0.85 of its radius and then fades to clear at the edge.
    QRadialGradient shadow(centre + QPointF(0, radius * 0.08), radius * 1.12);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, radius * 0.08), radius * 1.12, radius * 1.12);
    paintEmblem(painter, centre, radius);
}
