/*
 * Paints a percentage bar. The filled part grows with the value, and the centred percent text is
 * drawn twice under two clip rectangles that meet at the edge of the fill, so the text changes
 * colour where the fill ends.
 */
#include "widgets/progress.h"

#include <QPainter>
#include <algorithm>

#include "widgets/screeninfo.h"

namespace {

const QColor BACKGROUND(220, 220, 220);
const QColor DONE(0, 0, 150);

}  // namespace

CProgress::CProgress(QWidget* parent) : QWidget(parent) {
    QFont bold(CScreenInfo::sansFontName());
    bold.setBold(true);
    setFont(bold);
}

void CProgress::setValue(int percent) {
    // The value is clamped before the comparison, so 150 after 100 counts as equal and repaints
    // nothing.
    const int value = std::clamp(percent, 0, 100);
    if (value == m_value) {
        return;
    }
    m_value = value;
    update();
}

QString CProgress::text() const {
    // %% prints a literal percent sign: 42 becomes "42%".
    return QString::asprintf("%d%%", m_value);
}

QRect CProgress::doneRect() const {
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // The width inside the 1-pixel frame is scaled with integer division: inside width 198 at 50
    // gives 99 pixels, and 0 gives an empty rectangle.
    return QRect(inside.topLeft(), QSize(inside.width() * m_value / 100, inside.height()));
}

QSize CProgress::sizeHint() const {
    return QSize(200, fontMetrics().height() + 8);
}

void CProgress::paintEvent(QPaintEvent* /*event*/) {
    const CScreenInfo& screen = CScreenInfo::instance();
    const QColor background = screen.nearestColor(BACKGROUND);
    const QColor done = screen.nearestColor(DONE);
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setPen(screen.nearestColor(QColor(128, 128, 128)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect filled = doneRect();
    painter.fillRect(filled, done);

    // The text reads black over the grey part and white over the filled part.
    const QString label = text();
    painter.setPen(screen.nearestColor(Qt::black));
    // The black pass is clipped to the area right of the fill; at 0 the fill's right() is 0, so
    // the black text covers everything from x 1.
    painter.setClipRect(QRect(filled.right() + 1, 0, width(), height()));
    painter.drawText(rect(), Qt::AlignCenter, label);
    painter.setPen(screen.nearestColor(Qt::white));
    painter.setClipRect(filled);
    painter.drawText(rect(), Qt::AlignCenter, label);
}
