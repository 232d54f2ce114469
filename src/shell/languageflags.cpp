/*
 * Draws language flags into square pixmaps. picture centres a 3 : 2 flag in a transparent square,
 * outlines it and can add a check mark, and icon packs the plain and checked pictures at two
 * sizes. Every colour first goes through CScreenInfo's nearestColor, so all of them pass through
 * one screen-dependent choice.
 */
#include "shell/languageflags.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "multilang/translate.h"
#include "widgets/screeninfo.h"

namespace {

QColor shown(int r, int g, int b) {
    return CScreenInfo::instance().nearestColor(QColor(r, g, b));
}

// The colours become equal parts in the given order, left to right or top to bottom; for three
// colours over a width of 30, the parts start at +0, +10 and +20, each 10 wide. Fractional
// rectangles leave no rounding gaps.
void stripes(QPainter& painter, const QRectF& area, std::initializer_list<QColor> colours,
             bool vertical) {
    const qreal count = static_cast<qreal>(colours.size());
    qreal i = 0;
    for (const QColor& colour : colours) {
        const QRectF part = vertical ? QRectF(area.left() + area.width() * i / count, area.top(),
                                              area.width() / count, area.height())
                                     : QRectF(area.left(), area.top() + area.height() * i / count,
                                              area.width(), area.height() / count);
        painter.fillRect(part, colour);
        ++i;
    }
}

// unit is a tenth of the height: at a height of 20, unit is 2, the white diagonals are 4 wide and
// the red ones 1.6. The white cross is 6.8 wide and the red cross 4, drawn over the diagonals. The
// clip keeps the wide diagonal pens inside the area, and save/restore undoes the clip and pens.
void unionFlag(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, shown(1, 33, 105));
    painter.save();
    painter.setClipRect(area);
    const qreal unit = area.height() / 10.0;
    const QLineF down(area.topLeft(), area.bottomRight());
    const QLineF up(area.bottomLeft(), area.topRight());
    painter.setPen(QPen(shown(255, 255, 255), 2 * unit));
    painter.drawLine(down);
    painter.drawLine(up);
    painter.setPen(QPen(shown(200, 16, 46), unit * 0.8));
    painter.drawLine(down);
    painter.drawLine(up);
    const QPointF centre = area.center();
    painter.fillRect(QRectF(area.left(), centre.y() - 1.7 * unit, area.width(), 3.4 * unit),
                     shown(255, 255, 255));
    painter.fillRect(QRectF(centre.x() - 1.7 * unit, area.top(), 3.4 * unit, area.height()),
                     shown(255, 255, 255));
    painter.fillRect(QRectF(area.left(), centre.y() - unit, area.width(), 2 * unit),
                     shown(200, 16, 46));
    painter.fillRect(QRectF(centre.x() - unit, area.top(), 2 * unit, area.height()),
                     shown(200, 16, 46));
    painter.restore();
}

// An index without a case here gets a plain grey field instead of a flag.
void flag(QPainter& painter, int language, const QRectF& area) {
    switch (language) {
        case LANG_PL:
            stripes(painter, area, {shown(255, 255, 255), shown(220, 20, 60)}, false);
            break;
        case LANG_EN:
            unionFlag(painter, area);
            break;
        case LANG_RU:
            stripes(painter, area, {shown(255, 255, 255), shown(0, 57, 166), shown(213, 43, 30)},
                    false);
            break;
        case LANG_IT:
            stripes(painter, area, {shown(0, 146, 70), shown(255, 255, 255), shown(206, 43, 55)},
                    true);
            break;
        case LANG_DE:
            stripes(painter, area, {shown(0, 0, 0), shown(221, 0, 0), shown(255, 206, 0)}, false);
            break;
        default:
            painter.fillRect(area, shown(192, 192, 192));
            break;
    }
}

// The points are fractions of the square, so the tick scales with it. A wide white stroke goes
// down first and a green one half its width over it, so the tick shows an edge on any flag colour;
// at 32 pixels the pens are 8.32 and 4.16 wide.
void checkMark(QPainter& painter, qreal size) {
    QPainterPath tick;
    tick.moveTo(size * 0.20, size * 0.52);
    tick.lineTo(size * 0.42, size * 0.76);
    tick.lineTo(size * 0.84, size * 0.22);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(shown(255, 255, 255), size * 0.26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    painter.setPen(QPen(shown(0, 120, 0), size * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

}  // namespace

QPixmap CLanguageFlags::picture(int language, bool checked, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A flag of 3 : 2 in the middle of the square, with a thin dark edge.
    const qreal height = size * 2.0 / 3.0;
    const QRectF area(0.5, (size - height) / 2.0, size - 1.0, height);
    flag(painter, language, area);
    painter.setPen(QPen(shown(64, 64, 64), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    if (checked) {
        checkMark(painter, size);
    }
    return pixmap;
}

QIcon CLanguageFlags::icon(int language) {
    QIcon icon;
    // Both states are added at 16 and 32 pixels, so the icon has a picture drawn for each of these
    // sizes rather than a scaled one.
    for (int size : {16, 32}) {
        icon.addPixmap(picture(language, false, size), QIcon::Normal, QIcon::Off);
        icon.addPixmap(picture(language, true, size), QIcon::Normal, QIcon::On);
    }
    return icon;
}
